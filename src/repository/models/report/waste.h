#pragma once

#include <QJsonObject>
#include <QString>

class JsonValue;

// A write-off; when it was made is checked but not kept. Its user tells which shift it belongs to
// when shifts of one branch overlap.
struct Waste {
    int id = 0;
    double amount = 0;
    QString comment;
    QString userId;

    static Waste read(const JsonValue& value);
    static Waste fromJson(const QJsonObject& json);
};
