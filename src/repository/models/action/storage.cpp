/*
 * Reads a balance row as its StockBalance part and an optional product.
 */
#include "repository/models/action/storage.h"

#include "repository/json/json_fields.h"

Storage Storage::read(const JsonValue& value)
{
    const JsonFields json(value, "Storage");
    Storage storage;
    // The cast assigns the base part alone, since readFrom gives a StockBalance and not a Storage.
    static_cast<StockBalance&>(storage) = StockBalance::readFrom(json);
    storage.product = json.optionalRecord<Product>("product");
    return storage;
}

Storage Storage::fromJson(const QJsonObject& json)
{
    return readFromQJson<Storage>(json);
}
