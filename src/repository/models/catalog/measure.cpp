/*
 * Converts a measurement unit between JSON and a record and picks its name by language; missing
 * language names are read as empty texts.
 */
#include "repository/models/catalog/measure.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/localized_name.h"

Measure Measure::read(const JsonValue& value)
{
    const JsonFields json(value, "Measure");
    // The order uz, ru, en is that of the fields; all three are QString, so the compiler would not
    // notice a swap.
    return Measure{json.requiredInt("id"), json.textOrEmpty("name_uz"), json.textOrEmpty("name_ru"),
                   json.textOrEmpty("name_en"), json.optionalText("name")};
}

Measure Measure::fromJson(const QJsonObject& json)
{
    return readFromQJson<Measure>(json);
}

QJsonObject Measure::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name_ru"), nameRu},
                       {QStringLiteral("name_uz"), nameUz},
                       {QStringLiteral("name_en"), nameEn}};
}

std::optional<QString> Measure::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEn);
}
