/*
 * Registers three routes for each catalog member, every one with a factory that makes a new page
 * per call. Create and edit share a page class and differ in the mode passed. The factories keep
 * the member's pointer, so members must outlive them.
 */
#include "features/catalog/ui/catalog_pages.h"

#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/catalog_list_page.h"
#include "features/catalog/catalog_members.h"
#include "screen/router.h"

void registerCatalogPages(Router& router)
{
    for (const CatalogMember* member : catalogMembers()) {
        router.registerPage(member->routes.list,
                            [member](const RouteMatch&, const QVariantMap&) { return new CatalogListPage(*member); });
        router.registerPage(member->routes.create, [member](const RouteMatch&, const QVariantMap&) {
            return new CatalogFormPage(*member, Page::create);
        });
        router.registerPage(member->routes.edit, [member](const RouteMatch&, const QVariantMap&) {
            return new CatalogFormPage(*member, Page::edit);
        });
    }
}
