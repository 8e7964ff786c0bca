/*
 * Builds an order with its user, money and lines from a server answer; some fields are checked
 * without being kept.
 */
#include "repository/models/report/orders.h"

#include "repository/json/json_fields.h"

Orders Orders::read(const JsonValue& value)
{
    const JsonFields json(value, "Orders");
    Orders order;
    order.id = json.requiredInt("id");
    order.num = json.requiredInt("num");
    order.user = json.record<User>("user");
    order.price = json.record<OrderPrice>("price");
    order.comment = json.optionalText("comment");
    json.validateOptionalInt("people_amount");
    order.tableId = json.requiredInt("table_id");
    json.validateText("order_type");
    json.validateInt("filial_id");
    // Unlike the items of a print job, these may be missing and then give an empty list.
    order.items = json.listOrEmpty<OrderItems>("items");
    json.validateOptionalBool("prechek");
    order.createdAt = json.optionalText("created_at");
    return order;
}

Orders Orders::fromJson(const QJsonObject& json)
{
    return readFromQJson<Orders>(json);
}
