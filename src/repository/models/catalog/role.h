#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A user's role. name is the key the access table and sign-in go by ("owner", "cashier", ...).
struct Role {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEng;
    QString name;

    static Role read(const JsonValue& value);
    static Role fromJson(const QJsonObject& json);
    std::optional<QString> getProp(const QString& key) const;

    bool operator==(const Role&) const = default;
};
