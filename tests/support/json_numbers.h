#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// The value with every number made a double, for comparing two readings of one text. Qt keeps a
// whole number read from a fraction ("9999999998999999.99") as an integer, and the same number
// made from a double past 2^53 as a double, and QJsonValue tells those apart though they are one
// number.
inline QJsonValue numbersAsDoubles(const QJsonValue& value)
{
    if (value.isDouble()) {
        return QJsonValue(value.toDouble());
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray()) {
            array.append(numbersAsDoubles(element));
        }
        return array;
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        QJsonObject result;
        for (auto member = object.begin(); member != object.end(); ++member) {
            result.insert(member.key(), numbersAsDoubles(member.value()));
        }
        return result;
    }
    return value;
}
