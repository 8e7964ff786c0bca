/*
 * Reads one order line from a server answer and writes it back in a smaller form: toJson leaves
 * out the line's id and price, so its output does not read back as the same line.
 */
#include "repository/models/report/order_items.h"

#include "repository/json/json_fields.h"

OrderItems OrderItems::read(const JsonValue& value)
{
    const JsonFields json(value, "OrderItems");
    OrderItems item;
    item.id = json.optionalInt("id");
    item.product = json.optionalRecord<Product>("product");
    item.amount = json.requiredReal("amount");
    item.type = json.requiredInt("type");
    item.comment = json.optionalText("comment");
    // Checked but not kept: a cost_price of the wrong type fails the whole line.
    json.validateOptionalReal("cost_price");
    item.price = json.requiredReal("price");
    return item;
}

OrderItems OrderItems::fromJson(const QJsonObject& json)
{
    return readFromQJson<OrderItems>(json);
}

QJsonObject OrderItems::toJson() const
{
    return QJsonObject{{QStringLiteral("product_id"), product ? QJsonValue(product->id) : QJsonValue(QJsonValue::Null)},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("amount"), amount},
                       {QStringLiteral("comment"), comment.value_or(QString())},
                       {QStringLiteral("created_at"), QJsonValue(QJsonValue::Null)}};
}
