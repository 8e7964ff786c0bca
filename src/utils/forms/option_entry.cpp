/*
 * Converts the owners' maps into entries in the same order; a key missing from a map leaves an
 * invalid variant in its field.
 */
#include "utils/forms/option_entry.h"

OptionEntry OptionEntry::fromMap(const QVariantMap& map)
{
    return OptionEntry{map.value(QStringLiteral("index")), map.value(QStringLiteral("value"))};
}

QList<OptionEntry> OptionEntry::fromMaps(const QList<QVariantMap>& maps)
{
    QList<OptionEntry> entries;
    entries.reserve(maps.size());
    for (const QVariantMap& map : maps) {
        entries.append(fromMap(map));
    }
    return entries;
}

QString OptionEntry::indexText(const QVariant& index)
{
    // Tested before toString(), which would turn a missing index into empty text.
    if (!index.isValid() || index.isNull()) {
        return QStringLiteral("null");
    }
    return index.toString();
}

QString OptionEntry::valueText() const
{
    return value.toString();
}
