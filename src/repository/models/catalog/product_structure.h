#pragma once

#include <QJsonObject>

#include <memory>
#include <optional>

class JsonValue;
struct Product;

// One ingredient of a stuff's composition. The product is held through a pointer because a
// product holds its composition in turn.
struct ProductStructure {
    std::optional<int> id;
    std::shared_ptr<const Product> product;
    double amount = 0;

    static ProductStructure read(const JsonValue& value);
    static ProductStructure fromJson(const QJsonObject& json);
    // {"product_id", "type", "amount"}; without a product the first two are null.
    QJsonObject toJson() const;
};
