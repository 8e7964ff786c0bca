/*
 * Converts a service between JSON and a record, with the same four keys both ways.
 */
#include "repository/models/catalog/service.h"

#include "repository/json/json_fields.h"

Service Service::read(const JsonValue& value)
{
    const JsonFields json(value, "Service");
    // In field order; name, type and price are all QString, so a swap would compile unnoticed.
    return Service{json.requiredInt("id"), json.requiredText("name"), json.requiredText("type"),
                   json.requiredText("price")};
}

Service Service::fromJson(const QJsonObject& json)
{
    return readFromQJson<Service>(json);
}

QJsonObject Service::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("price"), price}};
}
