#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One choice of a dropdown or a choice list: `index` is what the owner gets back when the entry
// is chosen (an id, a number or a text, or none), `value` is what the user reads.
struct OptionEntry {
    QVariant index;
    QVariant value;

    // From the {"index", "value"} map owners build from their records.
    static OptionEntry fromMap(const QVariantMap& map);
    static QList<OptionEntry> fromMaps(const QList<QVariantMap>& maps);

    // How an index reads when compared with a chosen index kept as text: a missing index reads
    // "null", so a choice list whose chosen index is "null" picks the entry that stands for none.
    static QString indexText(const QVariant& index);

    QString valueText() const;
};
