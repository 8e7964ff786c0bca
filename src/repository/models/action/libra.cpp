/*
 * Reads, writes and labels a scale; toJson writes the same two members that read requires.
 */
#include "repository/models/action/libra.h"

#include "repository/json/json_fields.h"

Libra Libra::read(const JsonValue& value)
{
    const JsonFields json(value, "Libra");
    // The braces fill the fields in their declared order; both are texts, so a swap would still
    // compile.
    return Libra{json.requiredText("name"), json.requiredText("ip")};
}

Libra Libra::fromJson(const QJsonObject& json)
{
    return readFromQJson<Libra>(json);
}

QJsonObject Libra::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("ip"), ip}};
}

QString Libra::toString() const
{
    return name + QStringLiteral(": ") + ip;
}
