#include "repository/models/action/storage.h"

#include "repository/json/json_fields.h"

Storage Storage::read(const JsonValue& value)
{
    const JsonFields json(value, "Storage");
    Storage storage;
    storage.id = json.requiredInt("id");
    storage.product = json.optionalRecord<Product>("product");
    storage.amount = json.requiredReal("amount");
    storage.type = json.requiredInt("type");
    storage.price = json.optionalPlainReal("price");
    storage.defaultAmount = json.requiredReal("default_amount");
    return storage;
}

Storage Storage::fromJson(const QJsonObject& json)
{
    return readFromQJson<Storage>(json);
}
