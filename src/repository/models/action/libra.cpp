#include "repository/models/action/libra.h"

#include "repository/models/json_read_error.h"

namespace {
QString requiredText(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (!value.isString()) {
        throw JsonReadError(QStringLiteral("Libra: \"%1\" must be text").arg(QLatin1String(key)));
    }
    return value.toString();
}
}  // namespace

Libra Libra::fromJson(const QJsonObject& json)
{
    return Libra{requiredText(json, "name"), requiredText(json, "ip")};
}

QJsonObject Libra::toJson() const
{
    return QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("ip"), ip}};
}

QString Libra::toString() const
{
    return name + QStringLiteral(": ") + ip;
}
