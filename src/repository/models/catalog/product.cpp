/*
 * Converts a product between JSON and a record and picks its name by language. Reading gathers the
 * nested records (department, unit, balance, composition, attributes), and a composition can hold
 * products again, so it may re-enter itself. Writing covers less than reading, so a product does
 * not survive a round trip whole.
 */
#include "repository/models/catalog/product.h"

#include "repository/json/json_fields.h"
#include "repository/json/json_write.h"
#include "repository/models/catalog/localized_name.h"

#include <QJsonArray>

Product Product::read(const JsonValue& value)
{
    // Members are read in the order the servers write them, which keeps each lookup short.
    const JsonFields json(value, "Product");
    Product product;
    product.id = json.requiredInt("id");
    product.nameUz = json.textOrEmpty("name_uz");
    product.nameRu = json.textOrEmpty("name_ru");
    product.nameEn = json.textOrEmpty("name_en");
    product.name = json.optionalText("name");
    product.price = json.realOrNone("price");
    // Other products may point at the same object, which is why it is const: to change a product's
    // department or unit, give it a new object.
    product.department = json.optionalShared<Department>("department");
    product.measure = json.optionalShared<Measure>("measurement");
    product.image = json.optionalText("image");
    product.barcode = json.optionalText("barcode");
    product.storage = json.optionalRecord<StockBalance>("storage");
    // Each ingredient may carry a product, which brings the reading back to Product::read; the
    // depth follows the nesting of the answer.
    product.structure = json.optionalList<ProductStructure>("structure");
    // Without a type the product counts as a stuff, the same as the field's default.
    product.type = json.intOr("type", 1);
    // Unlike structure, a missing list and an empty one look the same afterwards.
    product.attributes = json.listOrEmpty<Attributes>("attributes");
    product.ikpuCode = json.optionalText("ikpu_code");
    product.itemsConsumption = json.boolOr("items_consumption", false);
    return product;
}

Product Product::fromJson(const QJsonObject& json)
{
    return readFromQJson<Product>(json);
}

QJsonObject Product::toJson() const
{
    // An explicit null keeps the key in the object; QJsonObject drops a key whose value is
    // undefined.
    const QJsonValue none(QJsonValue::Null);
    // name is not written either, so a product read back from this object has none.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name_uz"), nameUz},
                       {QStringLiteral("name_ru"), nameRu},
                       {QStringLiteral("name_en"), nameEn},
                       {QStringLiteral("price"), nullable(price)},
                       {QStringLiteral("measurement"), measure ? QJsonValue(measure->toJson()) : none},
                       {QStringLiteral("department"), department ? QJsonValue(department->toJson()) : none},
                       {QStringLiteral("image"), nullable(image)},
                       {QStringLiteral("attributes"), QJsonArray()},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("barcode"), nullable(barcode)},
                       {QStringLiteral("ikpu_code"), nullable(ikpuCode)},
                       {QStringLiteral("items_consumption"), itemsConsumption}};
}

std::optional<QString> Product::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEn);
}
