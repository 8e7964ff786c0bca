#pragma once

#include <QJsonObject>
#include <QString>

class JsonValue;

// A service of the queue system; its price comes and goes as text.
struct Service {
    int id = 0;
    QString name;
    QString type;
    QString price;

    static Service read(const JsonValue& value);
    static Service fromJson(const QJsonObject& json);
    // "id", "name", "type", "price".
    QJsonObject toJson() const;
};
