/*
 * Reads a product line; the amount must be there, while the product may be missing.
 */
#include "repository/models/report/order_products.h"

#include "repository/json/json_fields.h"

OrderProducts OrderProducts::read(const JsonValue& value)
{
    const JsonFields json(value, "OrderProducts");
    // The values must follow the order of the struct's members.
    return OrderProducts{json.optionalRecord<Product>("product"), json.requiredReal("amount")};
}

OrderProducts OrderProducts::fromJson(const QJsonObject& json)
{
    return readFromQJson<OrderProducts>(json);
}
