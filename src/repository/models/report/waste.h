#pragma once

#include <QJsonObject>
#include <QString>

class JsonValue;

// A write-off; who made it and when are checked but not kept.
struct Waste {
    int id = 0;
    double amount = 0;
    QString comment;

    static Waste read(const JsonValue& value);
    static Waste fromJson(const QJsonObject& json);
};
