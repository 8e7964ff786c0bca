#pragma once

#include "repository/models/catalog/product.h"

#include <QJsonObject>

// One row of the provider income being typed, kept on disk between runs. Only "product" is read
// into a record; every other member is kept exactly as stored.
struct PendingIncomeRow {
    Product product;
    QJsonObject members; // everything but "product"

    static PendingIncomeRow fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
};
