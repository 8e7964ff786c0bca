/*
 * Ties the settings route to a factory that builds a new page on each call, ignoring its
 * arguments.
 */
#include "features/settings/ui/settings_pages.h"

#include "features/settings/ui/settings_page.h"
#include "screen/router.h"

void registerSettingsPages(Router& router)
{
    router.registerPage(QStringLiteral("/settings"),
                        [](const RouteMatch&, const QVariantMap&) { return new SettingsPage; });
}
