#pragma once

#include "repository/models/action/stock_balance.h"
#include "repository/models/catalog/product.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A stock balance of the central warehouse and the amount it should hold, with its product.
struct Storage : StockBalance {
    std::optional<Product> product;

    static Storage read(const JsonValue& value);
    static Storage fromJson(const QJsonObject& json);
};

// Lists of 100,000 balances grow by moving memory, not balance by balance.
Q_DECLARE_TYPEINFO(Storage, Q_RELOCATABLE_TYPE);
