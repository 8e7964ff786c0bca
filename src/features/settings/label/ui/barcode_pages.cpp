/*
 * Registers the barcode settings page with the router; the factory builds a new BarcodeSettings
 * and ignores the match and arguments.
 */
#include "features/settings/label/ui/barcode_pages.h"

#include "features/settings/label/ui/barcode_settings.h"
#include "screen/router.h"

void registerBarcodePages(Router& router)
{
    router.registerPage(QStringLiteral("/barcode_settings"),
                        [](const RouteMatch&, const QVariantMap&) { return new BarcodeSettings; });
}
