/*
 * Configures the inherited search sheet for stuffs: the constructor supplies the catalog member,
 * the texts and three column entries whose values are read from each record, and adds no
 * behaviour.
 */
#include "features/catalog/ui/pickers/search_stuff.h"

#include "features/catalog/catalog_members.h"
#include "features/catalog/products/product_texts.h"
#include "repository/models/catalog/product.h"

SearchStuff::SearchStuff(QWidget* parent)
    : SearchSheet(stuffsMember(), QStringLiteral("enter name"), QStringLiteral("product_name"),
                  {{fromRecord<Product>([](const Product& p) { return interfaceName(p); }), 9},
                   {storageBalance, 3},
                   {fromRecord<Product>([](const Product& p) { return unitName(p); }), 1}},
                  parent)
{}
