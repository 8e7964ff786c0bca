/*
 * Binds three routes to functions that make a new page for each call; the route match and
 * arguments go unused, so the counting and view pages take their count from the
 * InventoryController.
 */
#include "features/warehouse/inventory/ui/inventory_pages.h"

#include "features/warehouse/inventory/inventory_controller.h"
#include "features/warehouse/inventory/ui/inventory_change_page.h"
#include "features/warehouse/inventory/ui/inventory_list_page.h"
#include "features/warehouse/inventory/ui/inventory_view_page.h"
#include "screen/router.h"

void registerInventoryPages(Router& router)
{
    router.registerPage(QStringLiteral("/inventory_list"),
                        [](const RouteMatch&, const QVariantMap&) { return new InventoryListPage; });
    // The route names come from the controller's constants, so registration follows any change
    // made there.
    router.registerPage(InventoryController::changeRoute,
                        [](const RouteMatch&, const QVariantMap&) { return new InventoryChangePage; });
    router.registerPage(InventoryController::viewRoute,
                        [](const RouteMatch&, const QVariantMap&) { return new InventoryViewPage; });
}
