/*
 * Sets up the product picker's columns and adds a button that creates a missing product without
 * leaving the search. The new product is made in a dialog holding the bare create form, after
 * which the list is loaded again.
 */
#include "features/catalog/products/ui/search_products.h"

#include "components/button/secondary_button.h"
#include "components/custom_block/modal.h"
#include "components/theme/theme.h"
#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/ui/product_pages.h"
#include "features/catalog/products/product_texts.h"
#include "repository/models/catalog/product.h"
#include "utils/translations.h"

#include <QHBoxLayout>

SearchProducts::SearchProducts(QWidget* parent)
    : SearchSheet(productsMember(), QStringLiteral("enter name"), QStringLiteral("product_name"),
                  {{fromRecord<Product>([](const Product& p) { return interfaceName(p); }), 9, 4},
                   {storageBalance, 3},
                   {fromRecord<Product>([](const Product& p) { return unitName(p); }), 1}},
                  parent)
{
    auto* add = new SecondaryButton(i18n::tr("add"), Theme::color(Theme::primary));
    add->setObjectName(QStringLiteral("searchProductsAdd"));
    searchRow()->addWidget(add);
    // Connected to the public method, so a click and a direct call open the same dialog.
    connect(add, &QPushButton::clicked, this, &SearchProducts::addProduct);
}

void SearchProducts::addProduct()
{
    // A product made here is in the list the user goes on picking from.
    Modal::customDialog(
        this, bareProductForm(QString()), 0.8, this,
        [this](const QVariant&) {
            // The dialog's result is ignored: the list is loaded again whether or not a product
            // was saved. update() waits in the callback so that it works on the newly loaded list.
            if (CatalogController* products = controller()) {
                products->loadList([products] { products->update(); });
            }
        },
        0.5);
}
