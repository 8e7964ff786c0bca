#pragma once

#include <QJsonValue>

#include <optional>

// The writers' one rule for values the record may not have: none is written as null.
template <class T> QJsonValue nullable(const std::optional<T>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
