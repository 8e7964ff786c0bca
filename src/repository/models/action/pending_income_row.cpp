/*
 * Splits a stored row into a typed product and an untouched rest, and joins the two again for
 * writing.
 */
#include "repository/models/action/pending_income_row.h"

#include "repository/json/json_read_error.h"

PendingIncomeRow PendingIncomeRow::fromJson(const QJsonObject& json)
{
    const QJsonValue product = json.value(QStringLiteral("product"));
    // A missing member comes back as an undefined value, which is no object either, so it fails
    // here too.
    if (!product.isObject()) {
        throw JsonReadError(QStringLiteral("pending income row: \"product\" must be an object"));
    }
    PendingIncomeRow row;
    row.product = Product::fromJson(product.toObject());
    row.members = json;
    // Leaves the typed product as the only copy; toJson puts it back.
    row.members.remove(QStringLiteral("product"));
    return row;
}

QJsonObject PendingIncomeRow::toJson() const
{
    QJsonObject json = members;
    json.insert(QStringLiteral("product"), product.toJson());
    return json;
}
