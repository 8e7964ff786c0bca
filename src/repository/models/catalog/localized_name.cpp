/*
 * Picks one of three names by an exact, case-sensitive key; an empty name still comes back as a
 * value.
 */
#include "repository/models/catalog/localized_name.h"

std::optional<QString> localizedName(const QString& key, const QString& uz, const QString& ru, const QString& en)
{
    if (key == QLatin1String("name_uz")) {
        return uz;
    }
    if (key == QLatin1String("name_ru")) {
        return ru;
    }
    if (key == QLatin1String("name_en")) {
        return en;
    }
    return std::nullopt;
}
