#include "repository/models/action/storage.h"

#include "repository/json/json_fields.h"
#include "repository/models/action/stock_balance.h"

Storage Storage::read(const JsonValue& value)
{
    const JsonFields json(value, "Storage");
    const StockBalance balance = StockBalance::readFrom(json);
    Storage storage;
    storage.id = balance.id;
    storage.product = json.optionalRecord<Product>("product");
    storage.amount = balance.amount;
    storage.type = balance.type;
    storage.price = balance.price;
    storage.defaultAmount = balance.defaultAmount;
    return storage;
}

Storage Storage::fromJson(const QJsonObject& json)
{
    return readFromQJson<Storage>(json);
}
