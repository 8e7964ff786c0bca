#pragma once

#include "repository/models/catalog/user.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A cashier's shift; closedAt is none while it is open. earned is kept as the server sent it.
struct Shifts {
    int id = 0;
    User user;
    QString openedAt;
    std::optional<QString> closedAt;
    QJsonObject earned;

    static Shifts read(const JsonValue& value);
    static Shifts fromJson(const QJsonObject& json);
};
