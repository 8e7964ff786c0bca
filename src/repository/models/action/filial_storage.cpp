/*
 * Reads a branch's balance member by member through JsonFields, while fromJson passes Qt's JSON on
 * to readFromQJson, so the member names and their rules stand in one place.
 */
#include "repository/models/action/filial_storage.h"

#include "repository/json/json_fields.h"

FilialStorage FilialStorage::read(const JsonValue& value)
{
    const JsonFields json(value, "FilialStorage");
    FilialStorage storage;
    storage.id = json.requiredInt("id");
    storage.product = json.optionalRecord<Product>("product");
    storage.type = json.requiredInt("type");
    storage.amount = json.requiredReal("amount");
    storage.defaultAmount = json.requiredReal("default_amount");
    return storage;
}

FilialStorage FilialStorage::fromJson(const QJsonObject& json)
{
    return readFromQJson<FilialStorage>(json);
}
