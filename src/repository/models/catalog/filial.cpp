/*
 * Reads a branch and picks its name by language. The JSON keys are "nameUz", "nameRu" and
 * "nameEng", while getProp is asked with "name_uz", "name_ru" and "name_en".
 */
#include "repository/models/catalog/filial.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/localized_name.h"

Filial Filial::read(const JsonValue& value)
{
    const JsonFields json(value, "Filial");
    return Filial{json.requiredInt("id"), json.requiredText("nameUz"), json.requiredText("nameRu"),
                  json.requiredText("nameEng")};
}

Filial Filial::fromJson(const QJsonObject& json)
{
    return readFromQJson<Filial>(json);
}

std::optional<QString> Filial::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEng);
}
