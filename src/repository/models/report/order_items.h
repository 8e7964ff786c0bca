#pragma once

#include "repository/models/catalog/product.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// One line of an order.
struct OrderItems {
    std::optional<int> id;
    std::optional<Product> product;
    double amount = 0;
    int type = 0;
    std::optional<QString> comment;
    double price = 0;

    static OrderItems read(const JsonValue& value);
    static OrderItems fromJson(const QJsonObject& json);
    // {"product_id", "type", "amount", "comment" ('' when none), "created_at" (null)}.
    QJsonObject toJson() const;
};
