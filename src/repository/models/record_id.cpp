/*
 * Holds an id that is a number, a text or nothing, and writes it back to JSON as the kind it
 * holds.
 */
#include "repository/models/record_id.h"

#include <cmath>
#include <limits>

RecordId::RecordId(const QString& id)
{
    // An empty text sets nothing, so it counts as no id.
    if (!id.isEmpty()) {
        value_ = id;
    }
}

RecordId RecordId::fromJson(const QJsonValue& value)
{
    if (value.isString()) {
        // A JSON text stays a text even when it looks like a number: "7" is kept as text here,
        // while fromText turns it into 7.
        return RecordId(value.toString());
    }
    if (!value.isDouble()) {
        return {};
    }
    const double number = value.toDouble();
    // The range is checked before the cast, which is undefined for a double that does not fit an
    // int. 7.0 gives 7; 7.5 and 3000000000 give no id.
    const bool whole = std::trunc(number) == number && number >= std::numeric_limits<int>::min() &&
                       number <= std::numeric_limits<int>::max();
    return whole ? RecordId(static_cast<int>(number)) : RecordId();
}

RecordId RecordId::fromText(const QString& text)
{
    bool isNumber = false;
    // toInt also fails on overflow, so "3000000000" stays a text.
    const int number = text.toInt(&isNumber);
    // "007" or "+7" came as a text: read as a number, it would go back as another one.
    if (isNumber && QString::number(number) == text) {
        return RecordId(number);
    }
    return RecordId(text);
}

std::optional<int> RecordId::number() const
{
    if (const int* number = std::get_if<int>(&value_)) {
        return *number;
    }
    // A text id has no number, even one such as "007".
    return std::nullopt;
}

QString RecordId::toString() const
{
    if (const int* number = std::get_if<int>(&value_)) {
        return QString::number(*number);
    }
    if (const QString* text = std::get_if<QString>(&value_)) {
        return *text;
    }
    return {};
}

QJsonValue RecordId::toJson() const
{
    if (const int* number = std::get_if<int>(&value_)) {
        return *number;
    }
    if (const QString* text = std::get_if<QString>(&value_)) {
        return *text;
    }
    return QJsonValue(QJsonValue::Null);
}
