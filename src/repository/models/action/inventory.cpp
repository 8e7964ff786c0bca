/*
 * Reads stock counts with their lines and writes single lines back. Inventory::read takes the
 * members of the count itself and has its list built from InventoryItems. Writing is narrower than
 * reading, so the two are not mirror images.
 */
#include "repository/models/action/inventory.h"

#include "repository/json/json_fields.h"

InventoryItems InventoryItems::read(const JsonValue& value)
{
    const JsonFields json(value, "InventoryItems");
    InventoryItems item;
    item.product = json.record<Product>("product");
    item.type = json.requiredInt("type");
    item.amountAfter = json.requiredReal("amount_after");
    item.amountBefore = json.requiredReal("amount_before");
    item.costPriceBefore = json.requiredReal("cost_price_before");
    item.costPriceAfter = json.requiredReal("cost_price_after");
    // The record has no field for these two times, so they are checked and then dropped.
    json.validateText("created_at");
    json.validateText("updated_at");
    return item;
}

InventoryItems InventoryItems::fromJson(const QJsonObject& json)
{
    return readFromQJson<InventoryItems>(json);
}

QJsonObject InventoryItems::toJson() const
{
    // The product goes out as its id alone, and the earlier amount and both cost prices stay out,
    // so read cannot take this object back: it asks for a whole "product".
    return QJsonObject{{QStringLiteral("product_id"), product.id},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("amount_after"), amountAfter}};
}

Inventory Inventory::read(const JsonValue& value)
{
    const JsonFields json(value, "Inventory");
    Inventory inventory;
    inventory.id = json.requiredInt("id");
    inventory.filialId = json.optionalInt("filial_id");
    inventory.totalCostPriceAfter = json.requiredReal("total_cost_price_after");
    inventory.totalCostPriceBefore = json.requiredReal("total_cost_price_before");
    inventory.startedAt = json.requiredText("started_at");
    inventory.completedAt = json.optionalText("completed_at");
    json.validateText("user_id");
    // The field has no state for a list that was not sent, unlike Invoice::invoiceItems.
    inventory.items = json.listOrEmpty<InventoryItems>("items");
    return inventory;
}

Inventory Inventory::fromJson(const QJsonObject& json)
{
    return readFromQJson<Inventory>(json);
}
