#pragma once

#include "repository/models/catalog/product.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A stock balance of the central warehouse and the amount it should hold.
struct Storage {
    int id = 0;
    std::optional<Product> product;
    double amount = 0;
    int type = 0; // 1 stuff, 2 product
    std::optional<double> price;
    double defaultAmount = 0;

    static Storage read(const JsonValue& value);
    static Storage fromJson(const QJsonObject& json);
};

// Lists of 100,000 balances grow by moving memory, not balance by balance.
Q_DECLARE_TYPEINFO(Storage, Q_RELOCATABLE_TYPE);
