#pragma once

#include "repository/models/catalog/product.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonValue;

// One counted product of an inventory.
struct InventoryItems {
    Product product;
    int type = 0;
    double amountAfter = 0;
    double amountBefore = 0;
    double costPriceBefore = 0;
    double costPriceAfter = 0;

    static InventoryItems read(const JsonValue& value);
    static InventoryItems fromJson(const QJsonObject& json);
    // {"product_id", "type", "amount_after"}.
    QJsonObject toJson() const;
};

// A stock count; open while completedAt is none, of the central warehouse when filialId is none.
struct Inventory {
    int id = 0;
    std::optional<int> filialId;
    double totalCostPriceAfter = 0;
    double totalCostPriceBefore = 0;
    QString startedAt;
    std::optional<QString> completedAt;
    QList<InventoryItems> items;

    static Inventory read(const JsonValue& value);
    static Inventory fromJson(const QJsonObject& json);
};
