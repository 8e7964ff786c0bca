/*
 * Connects routes and dashboard slots to the code that builds their widgets. registerAppPages
 * makes the home, sign-in and splash pages itself and hands the router to each feature's register
 * function for the rest. Routes left to the fallback go through titledPage, which shows a bare
 * title inside the usual layout. What is stored here are builders, so the widgets and the
 * controllers they look up are not touched until a builder runs.
 */
#include "binding/app_pages.h"

#include "config/drawer_items.h"
#include "features/authentication/ui/login_page.h"
#include "features/catalog/ui/catalog_pages.h"
#include "features/catalog/products/ui/product_pages.h"
#include "features/catalog/stuffs/ui/stuff_pages.h"
#include "features/catalog/users/ui/user_pages.h"
#include "features/front/menu/ui/menu_page.h"
#include "features/front/tables/ui/tables_page.h"
#include "features/home/home_controller.h"
#include "features/home/ui/home_page.h"
#include "features/dashboard/ui/dashboard_panels.h"
#include "features/reports/monitoring/ui/order_monitoring.h"
#include "features/reports/order_log/ui/order_logs_page.h"
#include "features/reports/order_report/ui/order_report_pages.h"
#include "features/reports/shifts/ui/shift_panels.h"
#include "features/reports/order_report/ui/earnings_charts.h"
#include "features/reports/order_report/ui/order_report_panels.h"
#include "features/splash/ui/splash_screen.h"
#include "features/warehouse/storage/ui/storage_pages.h"
#include "features/warehouse/income/ui/income_pages.h"
#include "features/warehouse/filial_income/ui/filial_income_pages.h"
#include "features/front/fast_access/ui/fast_access_pages.h"
#include "features/warehouse/inventory/ui/inventory_pages.h"
#include "features/warehouse/invoice/ui/invoice_pages.h"
#include "features/no_connection/ui/no_connection_page.h"
#include "features/about/ui/about_dialog.h"
#include "screen/custom_drawer.h"
#include "features/settings/ui/settings_pages.h"
#include "features/settings/scales/ui/libra_pages.h"
#include "features/settings/label/ui/barcode_pages.h"
#include "screen/main_layout.h"
#include "screen/router.h"
#include "utils/translations.h"

#include <QLabel>

namespace {

// A page whose screens are still to come: the frame with its title.
QWidget* titledPage(const RouteMatch& match)
{
    const QString key = drawerKeyForRoute(match.route);
    const RouteEntry* entry = findRoute(match.route);
    // Three sources are tried in order: the translated drawer label, the page name of the route's
    // entry, then the route text itself. A route with no drawer key and no entry is therefore
    // titled with its own path, and entry is read only after the null check.
    const QString title = !key.isEmpty() ? i18n::tr(key) : entry ? entry->page : match.route;
    auto* content = new QLabel(title);
    content->setObjectName(QStringLiteral("pageTitle"));
    content->setAlignment(Qt::AlignCenter);
    auto* page = new MainLayout(content);
    // home() can be null, so the title is passed on only when the layout has that part; the label
    // in the middle carries the same text either way.
    if (page->home()) {
        page->home()->setTitle(title);
    }
    return page;
}

}  // namespace

void registerAppPages(Router& router)
{
    // The fallback ignores the navigation arguments and works from the match alone, because
    // titledPage needs nothing but the route.
    router.setFallbackBuilder([](const RouteMatch& match, const QVariantMap&) { return titledPage(match); });
    router.registerPage(routes::home, [](const RouteMatch&, const QVariantMap&) { return new HomePage; });
    router.registerPage(routes::login, [](const RouteMatch&, const QVariantMap&) { return new LoginPage; });
    router.registerPage(routes::splash, [](const RouteMatch&, const QVariantMap&) { return new SplashScreen; });
    registerCatalogPages(router);
    registerProductPages(router);
    registerStuffPages(router);
    registerStoragePages(router);
    registerIncomePages(router);
    registerFilialIncomePages(router);
    registerFastAccessPages(router);
    registerInvoicePages(router);
    registerInventoryPages(router);
    registerOrderLogPages(router);
    setDashboardPanel(DashboardSlot::monitoring, [](DashboardController&) { return new OrderMonitoring; });
    registerNoConnectionPages(router);
    // The about dialog is not a route: the drawer gets a function that opens it over the window
    // passed in, so no page is registered for it.
    CustomDrawer::setAboutOpener([](QWidget* window) { AboutDialog::open(window); });
    registerUserPages(router);
    registerMenuPages(router);
    registerTablesPages(router);
    registerSettingsPages(router);
    registerLibraPages(router);
    registerBarcodePages(router);
    registerOrderReportPages(router);
    registerShiftPages(router);
    // The same slot is named twice on purpose: once as the place to fill and once as the template
    // function's argument. Keep the two equal when adding a panel.
    setDashboardPanel(DashboardSlot::currentShifts, reloadingPanel<CurrentShiftPanel>(DashboardSlot::currentShifts));
    setDashboardPanel(DashboardSlot::earnings, reloadingPanel<OrderEarnsPanel>(DashboardSlot::earnings));
    setDashboardPanel(DashboardSlot::products, reloadingPanel<OrderProductPanel>(DashboardSlot::products));
    setDashboardPanel(DashboardSlot::shifts, reloadingPanel<ShiftPanel>(DashboardSlot::shifts));
    // The charts draw the earnings panel's figures (made before them, see the dashboard's order).
    setDashboardPanel(DashboardSlot::charts, [](DashboardController& dashboard) {
        // The lookup happens when the charts are built, not at registration. qobject_cast gives
        // null when the earnings slot has no context yet or holds another type, so the order of
        // building decides whether the charts receive a controller.
        return new EarningsCharts(qobject_cast<const OrderEarnsController*>(dashboard.reloadContext(DashboardSlot::earnings)));
    });
}
