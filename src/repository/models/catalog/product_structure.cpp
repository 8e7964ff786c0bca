/*
 * Converts one ingredient between JSON and a record. The full Product type is needed here, since
 * the header only declares it. Reading keeps the whole product, writing only its id and type.
 */
#include "repository/models/catalog/product_structure.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/product.h"

ProductStructure ProductStructure::read(const JsonValue& value)
{
    const JsonFields json(value, "ProductStructure");
    ProductStructure structure;
    structure.id = json.optionalInt("id");
    // Without a product the pointer stays null, which toJson checks for. With one, copies of the
    // ingredient share a single const product.
    if (auto product = json.optionalRecord<Product>("product")) {
        structure.product = std::make_shared<const Product>(std::move(*product));
    }
    structure.amount = json.requiredReal("amount");
    return structure;
}

ProductStructure ProductStructure::fromJson(const QJsonObject& json)
{
    return readFromQJson<ProductStructure>(json);
}

QJsonObject ProductStructure::toJson() const
{
    const QJsonValue none(QJsonValue::Null);
    // Product 5 of type 1 with amount 0.5 gives "product_id" 5, "type" 1, "amount" 0.5; the
    // ingredient's own id is not written.
    return QJsonObject{{QStringLiteral("product_id"), product ? QJsonValue(product->id) : none},
                       {QStringLiteral("type"), product ? QJsonValue(product->type) : none},
                       {QStringLiteral("amount"), amount}};
}
