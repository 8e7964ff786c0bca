/*
 * Reads an order's money from a server answer and writes it back without percent, so a round trip
 * loses that field.
 */
#include "repository/models/report/order_price.h"

#include "repository/json/json_fields.h"

OrderPrice OrderPrice::read(const JsonValue& value)
{
    const JsonFields json(value, "OrderPrice");
    OrderPrice price;
    price.sum = json.requiredReal("sum");
    price.discount = json.requiredReal("discount");
    price.terminal = json.requiredReal("terminal");
    price.costPrice = json.requiredReal("cost_price");
    // Stays none when the server gives no percent, which a page can then tell from a percent of 0.
    price.percent = json.optionalReal("percent");
    return price;
}

OrderPrice OrderPrice::fromJson(const QJsonObject& json)
{
    return readFromQJson<OrderPrice>(json);
}

QJsonObject OrderPrice::toJson() const
{
    return QJsonObject{{QStringLiteral("sum"), sum},
                       {QStringLiteral("discount"), discount},
                       {QStringLiteral("terminal"), terminal},
                       {QStringLiteral("cost_price"), costPrice}};
}
