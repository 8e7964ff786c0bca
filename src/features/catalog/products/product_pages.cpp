/*
 * Ties the three product routes to functions that build a new page on each call. The create route
 * also passes its options on to the page's controller.
 */
#include "features/catalog/products/product_pages.h"

#include "features/catalog/catalog_form_page.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/product_list_page.h"
#include "features/catalog/products/products_controller.h"
#include "screen/router.h"

void registerProductPages(Router& router)
{
    const CatalogMember& member = productsMember();
    router.registerPage(member.routes.list,
                        [](const RouteMatch&, const QVariantMap&) { return new ProductListPage; });
    // The function keeps a reference to member and runs later, so that object has to outlive the
    // registration.
    router.registerPage(member.routes.create, [&member](const RouteMatch&, const QVariantMap& options) {
        auto* page = new CatalogFormPage(member, Page::create);
        // The controller is reached through the page, so the page is built first. With a
        // controller of another type the options are ignored and the plain form opens.
        if (auto* controller = qobject_cast<ProductsController*>(page->controller())) {
            // Without the option the layout stays on.
            controller->setLayout(options.value(QStringLiteral("isLayout"), true).toBool());
            const QString code = options.value(QStringLiteral("barcode")).toString();
            if (!code.isEmpty()) {
                // The code goes into the field before the online lookup for it starts.
                controller->setText(QStringLiteral("barcode"), code);
                controller->getProdFromService(code);
            }
        }
        return page;
    });
    router.registerPage(member.routes.edit,
                        [&member](const RouteMatch&, const QVariantMap&) { return new CatalogFormPage(member, Page::edit); });
}
