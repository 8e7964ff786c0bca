/*
 * Registers the routes of the stuffs member, building a new page whenever a route's factory runs.
 * The controller does not open the recipe dialog itself: it emits structureWanted, and the form
 * page answers by opening the dialog over itself.
 */
#include "features/catalog/stuffs/ui/stuff_pages.h"

#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/catalog_list_page.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/stuffs/ui/stuff_structure.h"
#include "features/catalog/stuffs/stuffs_controller.h"
#include "screen/router.h"

namespace {

CatalogFormPage* stuffForm(Page mode)
{
    auto* page = new CatalogFormPage(stuffsMember(), mode);
    if (auto* stuffs = qobject_cast<StuffsController*>(page->controller())) {
        QObject::connect(stuffs, &StuffsController::structureWanted, page,
                         [page, stuffs] { StuffStructure::open(page, stuffs); });
    }
    return page;
}

} // namespace

void registerStuffPages(Router& router)
{
    const CatalogMember& member = stuffsMember();
    // Holding the member by reference works because stuffsMember returns a function-local static,
    // not a temporary.
    router.registerPage(member.routes.list,
                        [&member](const RouteMatch&, const QVariantMap&) { return new CatalogListPage(member); });
    router.registerPage(member.routes.create, [](const RouteMatch&, const QVariantMap&) { return stuffForm(Page::create); });
    router.registerPage(member.routes.edit, [](const RouteMatch&, const QVariantMap&) { return stuffForm(Page::edit); });
}
