#pragma once

#include "repository/models/action/filial_storage.h"
#include "repository/models/action/storage.h"
#include "repository/models/catalog/product.h"

#include <QList>

// A stock balance as a count sees it, whether of the main storage or of a branch: the product,
// its type (2 product, else stuff) and the amount held when the balances were read.
struct StockRow {
    Product product;
    int type = 0;
    double amount = 0;

    // Balances without a product cannot be counted and are left out.
    static QList<StockRow> of(const QList<Storage>& rows);
    static QList<StockRow> of(const QList<FilialStorage>& rows);
};
