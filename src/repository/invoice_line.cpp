/*
 * Turns an invoice line into the JSON for an invoice or, without price and attributes, for a
 * transfer.
 */
#include "repository/invoice_line.h"

#include <QJsonArray>

QJsonObject InvoiceLine::toJson() const
{
    QJsonObject json{{QStringLiteral("product_id"), product.id},
                     {QStringLiteral("price"), price},
                     {QStringLiteral("amount"), amount},
                     {QStringLiteral("type"), type}};
    // Without attributes the key is left out altogether, not sent as an empty list.
    if (attributes.isEmpty()) {
        return json;
    }
    QJsonArray entries;
    for (const InvoiceLineAttribute& attribute : attributes) {
        // Copies, so that adding the barcode leaves the line itself unchanged.
        QStringList names = attribute.names;
        QStringList values = attribute.values;
        // Names and values pair up by position, so the barcode goes on both: "size", "barcode"
        // beside "XL", "123".
        if (!attribute.barcode.isEmpty()) {
            names << QStringLiteral("barcode");
            values << attribute.barcode;
        }
        entries.append(QJsonObject{{QStringLiteral("names"), QJsonArray::fromStringList(names)},
                                   {QStringLiteral("values"), QJsonArray::fromStringList(values)},
                                   {QStringLiteral("amount"), attribute.amount}});
    }
    json.insert(QStringLiteral("attributes"), entries);
    return json;
}

QJsonObject InvoiceLine::toTransferJson() const
{
    return QJsonObject{
        {QStringLiteral("product_id"), product.id}, {QStringLiteral("type"), type}, {QStringLiteral("amount"), amount}};
}
