#pragma once

#include <QJsonObject>

#include <optional>

class JsonValue;

// The money of one order.
struct OrderPrice {
    double sum = 0;
    double discount = 0;
    double terminal = 0;
    double costPrice = 0;
    std::optional<double> percent;

    static OrderPrice read(const JsonValue& value);
    static OrderPrice fromJson(const QJsonObject& json);
    // {"sum", "discount", "terminal", "cost_price"}.
    QJsonObject toJson() const;
};
