/*
 * Converts the company between JSON and a plain record; the five members that are read are the
 * same five that are written.
 */
#include "repository/models/catalog/company.h"

#include "repository/json/json_fields.h"

Company Company::read(const JsonValue& value)
{
    const JsonFields json(value, "Company");
    // The values follow the order of the fields in Company. Four of them are QString, so a swapped
    // pair would compile and fill the wrong fields.
    Company company{json.requiredInt("id"), json.requiredText("name"), json.requiredText("address"),
                    json.requiredText("inn"), json.requiredText("type")};
    json.validateOptionalText("imagePath");
    return company;
}

Company Company::fromJson(const QJsonObject& json)
{
    return readFromQJson<Company>(json);
}

QJsonObject Company::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("address"), address},
                       {QStringLiteral("inn"), inn},
                       {QStringLiteral("type"), type}};
}
