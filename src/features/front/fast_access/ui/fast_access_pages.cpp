/*
 * Gives the router one factory per path; each call builds a new page and ignores the match and
 * parameters, as the pages take their state from the controller.
 */
#include "features/front/fast_access/ui/fast_access_pages.h"

#include "features/front/fast_access/ui/fast_access_edit.h"
#include "features/front/fast_access/ui/fast_access_list.h"
#include "screen/router.h"

void registerFastAccessPages(Router& router)
{
    router.registerPage(QStringLiteral("/fastaccess"),
                        [](const RouteMatch&, const QVariantMap&) { return new FastAccessList; });
    router.registerPage(QStringLiteral("/fastaccess/edit/"),
                        [](const RouteMatch&, const QVariantMap&) { return new FastAccessEdit; });
}
