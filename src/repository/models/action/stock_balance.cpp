/*
 * Reads the balance members for two callers: read wraps a bare value, while Storage::read hands
 * its own JsonFields to readFrom, so both follow the same rules.
 */
#include "repository/models/action/stock_balance.h"

#include "repository/json/json_fields.h"

StockBalance StockBalance::read(const JsonValue& value)
{
    return readFrom(JsonFields(value, "Storage"));
}

StockBalance StockBalance::readFrom(const JsonFields& json)
{
    StockBalance balance;
    balance.id = json.requiredInt("id");
    balance.amount = json.requiredReal("amount");
    balance.type = json.requiredInt("type");
    balance.price = json.optionalPlainReal("price");
    balance.defaultAmount = json.requiredReal("default_amount");
    return balance;
}
