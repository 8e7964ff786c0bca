/*
 * Binds four route patterns to page factories on the router it is given. The two lists ignore the
 * route match, while the two views take their record id from the path.
 */
#include "features/warehouse/invoice/ui/invoice_pages.h"

#include "features/warehouse/invoice/ui/invoice_list_page.h"
#include "features/warehouse/invoice/ui/invoice_view_page.h"
#include "screen/router.h"

void registerInvoicePages(Router& router)
{
    router.registerPage(QStringLiteral("/invoice_list"),
                        [](const RouteMatch&, const QVariantMap&) { return InvoiceListPage::invoiceList(); });
    router.registerPage(QStringLiteral("/invoice_filial_list"),
                        [](const RouteMatch&, const QVariantMap&) { return InvoiceListPage::invoiceFilialList(); });
    router.registerPage(QStringLiteral("/invoice-view/:id"), [](const RouteMatch& match, const QVariantMap&) {
        // The id arrives as text: "/invoice-view/15" opens invoice 15, and text that is no number
        // gives 0.
        return InvoiceViewPage::invoiceView(match.parameters.value(QStringLiteral("id")).toInt());
    });
    router.registerPage(QStringLiteral("/invoice-filial-view/:id"), [](const RouteMatch& match, const QVariantMap&) {
        return InvoiceViewPage::invoiceFilialView(match.parameters.value(QStringLiteral("id")).toInt());
    });
}
