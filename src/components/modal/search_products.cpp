/*
 * Configures the search sheet for products: two lambdas take the name and the unit from a Product,
 * and storageBalance is passed as the entry between them.
 */
#include "components/modal/search_products.h"

#include "features/catalog/catalog_members.h"
#include "features/catalog/products/product_texts.h"
#include "repository/models/catalog/product.h"

SearchProducts::SearchProducts(QWidget* parent)
    : SearchSheet(productsMember(), QStringLiteral("enter name"), QStringLiteral("product_name"),
                  {{fromRecord<Product>([](const Product& p) { return interfaceName(p); }), 9, 4},
                   {storageBalance, 3},
                   {fromRecord<Product>([](const Product& p) { return unitName(p); }), 1}},
                  parent)
{}
