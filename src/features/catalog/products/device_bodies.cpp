/*
 * Turns a product into the JSON objects sent for the scales and for a label. Both bodies take
 * their name from labelName, so scale and label show the same text. The weight test here also
 * decides how many copies a label batch prints for a line.
 */
#include "features/catalog/products/device_bodies.h"

#include "features/catalog/products/product_texts.h"
#include "repository/json/json_write.h"
#include "repository/models/catalog/product.h"

#include <QStringList>

bool isWeightProduct(const Product& product)
{
    if (!product.measure) {
        return false;
    }
    static const QStringList kilograms{QStringLiteral("kilogramm"), QStringLiteral("kg"),
                                       QStringLiteral("kilogram"),  QStringLiteral("кг"),
                                       QStringLiteral("килограм"),  QStringLiteral("килограмм"),
                                       QStringLiteral("kilo"),      QStringLiteral("кило")};
    // Only an absent unit name falls back to the interface language; a name that is present but
    // empty is compared as it is. The whole text must match, case included: "kg" counts as weight,
    // "Kg" does not.
    const QString unit = product.measure->name ? *product.measure->name : interfaceName(*product.measure);
    return kilograms.contains(unit, Qt::CaseSensitive);
}

QJsonObject scaleUploadItem(const Product& product)
{
    // Decided once so that the two codes below agree: 21 goes with 0, and 20 with 1.
    const bool byWeight = isWeightProduct(product);
    return QJsonObject{{QStringLiteral("id"), product.id},
                       {QStringLiteral("price"), nullable(product.price)},
                       {QStringLiteral("name"), labelName(product)},
                       {QStringLiteral("groupCode"), byWeight ? 21 : 20},
                       {QStringLiteral("goodType"), byWeight ? 0 : 1}};
}

QJsonObject labelPrintBody(const Product& product, int copies, const QString& templatePath)
{
    // The number of copies goes out as given, so the caller keeps it in range.
    return QJsonObject{{QStringLiteral("id"), product.id},
                       {QStringLiteral("name"), labelName(product)},
                       {QStringLiteral("barcode"), nullable(product.barcode)},
                       {QStringLiteral("price"), nullable(product.price)},
                       {QStringLiteral("copy"), copies},
                       {QStringLiteral("path"), templatePath}};
}
