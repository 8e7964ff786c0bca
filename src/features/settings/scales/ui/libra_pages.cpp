/*
 * Registers the scale settings page with the router; the factory builds a new LibraSettings and
 * ignores the match and arguments.
 */
#include "features/settings/scales/ui/libra_pages.h"

#include "features/settings/scales/ui/libra_settings.h"
#include "screen/router.h"

void registerLibraPages(Router& router)
{
    router.registerPage(QStringLiteral("/libra_settings"),
                        [](const RouteMatch&, const QVariantMap&) { return new LibraSettings; });
}
