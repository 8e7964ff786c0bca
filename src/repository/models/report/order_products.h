/*
 * Pairs a product, which may be missing, with an amount; it can be read but not written back.
 */
#pragma once

#include "repository/models/catalog/product.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A line of the products-sold report.
struct OrderProducts {
    std::optional<Product> product;
    double amount = 0;

    static OrderProducts read(const JsonValue& value);
    static OrderProducts fromJson(const QJsonObject& json);
};
