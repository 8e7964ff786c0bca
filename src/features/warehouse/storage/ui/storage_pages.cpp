/*
 * Ties the two storage paths to their pages. Both factories ignore the route match and the
 * arguments, and make a new page without a parent at each call.
 */
#include "features/warehouse/storage/ui/storage_pages.h"

#include "features/warehouse/storage/ui/filial_storage_view.h"
#include "features/warehouse/storage/ui/storage_view.h"
#include "screen/router.h"

void registerStoragePages(Router& router)
{
    router.registerPage(QStringLiteral("/storage_view"),
                        [](const RouteMatch&, const QVariantMap&) { return new StorageView; });
    router.registerPage(QStringLiteral("/filial_storage_view"),
                        [](const RouteMatch&, const QVariantMap&) { return new FilialStorageView; });
}
