#pragma once

#include "repository/models/catalog/product.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One attribute combination of an invoice line: which attribute values, how many, and the
// barcode printed for it when there is one.
struct InvoiceLineAttribute {
    QStringList names;  // the names of its attribute values ("size", "colour")
    QStringList values; // its values ("XL", "red")
    double amount = 0;
    QString barcode;
};

// A line of an incoming invoice or of a transfer, as the income pages collect it.
struct InvoiceLine {
    Product product;
    double price = 0;
    double amount = 0;
    int type = 2;
    QList<InvoiceLineAttribute> attributes;

    // {"product_id", "price", "amount", "type"} and, when there are attribute entries,
    // "attributes": [{"names", "values", "amount"}], a barcode appended as the name "barcode".
    QJsonObject toJson() const;
    // {"product_id", "type", "amount"}: what a transfer to a branch sends.
    QJsonObject toTransferJson() const;
};
