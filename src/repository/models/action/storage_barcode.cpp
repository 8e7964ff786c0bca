/*
 * Reads the answer of a barcode search into one record, with the balance nested in it as a Storage
 * record of its own.
 */
#include "repository/models/action/storage_barcode.h"

#include "repository/json/json_fields.h"

StorageBarcode StorageBarcode::read(const JsonValue& value)
{
    const JsonFields json(value, "StorageBarcode");
    StorageBarcode found;
    found.id = json.requiredInt("id");
    found.barcode = json.requiredText("barcode");
    // Stays text: turning it into a double here could change its digits.
    found.amount = json.requiredText("amount");
    found.storage = json.record<Storage>("storage");
    return found;
}

StorageBarcode StorageBarcode::fromJson(const QJsonObject& json)
{
    return readFromQJson<StorageBarcode>(json);
}
