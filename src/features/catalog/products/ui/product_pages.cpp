/*
 * Connects the product pages to their routes and builds the create form in two shapes, as a full
 * page or bare for a dialog. Both hand an opening barcode to startWithCode; the bare form also
 * tells the controller how to leave once a save succeeds.
 */
#include "features/catalog/products/ui/product_pages.h"

#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/ui/product_list_page.h"
#include "features/catalog/products/products_controller.h"
#include "screen/router.h"

#include <QPointer>

namespace {

// The code the create page was opened with goes into the form and to the online lookup.
void startWithCode(CatalogController* controller, const QString& code)
{
    auto* products = qobject_cast<ProductsController*>(controller);
    // Without a code neither the input nor the lookup is touched, so the form opens as it is.
    if (products && !code.isEmpty()) {
        products->setText(QStringLiteral("barcode"), code);
        products->getProdFromService(code);
    }
}

} // namespace

BareCatalogForm* bareProductForm(const QString& barcode)
{
    auto* form = new BareCatalogForm(productsMember(), [](BareCatalogForm* form) {
        if (auto* products = qobject_cast<ProductsController*>(form->controller())) {
            // The dialog may be closed before the save is answered; the weak pointer then turns
            // leaving into nothing.
            products->createEmbedded([form = QPointer<BareCatalogForm>(form)] {
                if (form) {
                    form->leave();
                }
            });
        }
    });
    startWithCode(form->controller(), barcode);
    return form;
}

void registerProductPages(Router& router)
{
    // The member lives as long as the program, so the page factories below can capture it by
    // reference.
    const CatalogMember& member = productsMember();
    router.registerPage(member.routes.list,
                        [](const RouteMatch&, const QVariantMap&) { return new ProductListPage; });
    router.registerPage(member.routes.create, [&member](const RouteMatch&, const QVariantMap& options) -> QWidget* {
        const QString code = options.value(QStringLiteral("barcode")).toString();
        // A missing option counts as true, so only an explicit false gives the bare form.
        if (!options.value(QStringLiteral("isLayout"), true).toBool()) {
            return bareProductForm(code);
        }
        auto* page = new CatalogFormPage(member, Page::create);
        startWithCode(page->controller(), code);
        return page;
    });
    router.registerPage(member.routes.edit,
                        [&member](const RouteMatch&, const QVariantMap&) { return new CatalogFormPage(member, Page::edit); });
}
