#pragma once

#include <QJsonObject>
#include <QString>

class JsonValue;

// The company the signed-in user belongs to. Its picture address is checked but not kept: the
// settings page loads the logo by itself.
struct Company {
    int id = 0;
    QString name;
    QString address;
    QString inn;
    QString type;

    static Company read(const JsonValue& value);
    static Company fromJson(const QJsonObject& json);
    // "id", "name", "address", "inn", "type".
    QJsonObject toJson() const;

    bool operator==(const Company&) const = default;
};
