/*
 * Loads, filters, totals and exports the invoice lists, one of providers' invoices and one of
 * branches' invoices. InvoiceListBase keeps the filter and runs the common path: filter_ becomes
 * query(), fetch stores the records and reports their total, and updateList publishes it. The
 * derived controllers supply the request, the sheet's rows and the way a party is read from the
 * filter sheet's result. The provider is remembered outside the controller, while the branch lives
 * only in the filter.
 */
#include "features/warehouse/invoice/invoice_list_controllers.h"

#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "features/reports/period/report_export.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/invoice/invoice_period.h"
#include "repository/rest_client.h"
#include "utils/formats.h"
#include "utils/spreadsheet.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <utility>

namespace {

// Works for any record with a totalSum; an empty list totals 0.
template <class Record> double totalOf(const QList<Record>& records)
{
    double total = 0;
    for (const Record& record : records) {
        total += record.totalSum;
    }
    return total;
}

// The id a sheet's result names under key: none for "all" (0 or no value).
std::optional<int> partyIn(const QVariantMap& result, const QString& key)
{
    // A missing key or a value that is not a number converts to 0, so it counts as no choice just
    // like an explicit 0. Negative ids are dropped too.
    const int id = result.value(key).toInt();
    return id > 0 ? std::optional<int>(id) : std::nullopt;
}

} // namespace

// The filter holds a period from the start, so the first request is already limited by dates.
InvoiceListBase::InvoiceListBase(QString titleKey, QString partyKey, QString exportName, QObject* parent)
    : BaseUtils(parent), titleKey_(std::move(titleKey)), partyKey_(std::move(partyKey)), exportName_(std::move(exportName)),
      filter_{{invoice_period::from, invoice_period::start()}, {invoice_period::to, invoice_period::end()}}
{}

void InvoiceListBase::onInit()
{
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr(titleKey_));
    }
}

void InvoiceListBase::onReady()
{
    loadData();
}

void InvoiceListBase::loadData()
{
    updateList();
}

// Shows the loading state, fetches, and runs then only after the new total is published and the
// loading state is hidden. fetch must call its callback even for a failed answer, or the loading
// state would stay up.
void InvoiceListBase::updateList(std::function<void()> then)
{
    loading->showLoading();
    fetch([this, then = std::move(then)](double total) {
        total_ = total;
        loading->hideLoading();
        update();
        if (then) {
            then();
        }
    });
}

void InvoiceListBase::applyFilter(const QVariantMap& result)
{
    // The period is replaced only as a pair. A result with just one of the two dates leaves the
    // old period whole instead of mixing old and new ends.
    if (result.contains(invoice_period::from) && result.contains(invoice_period::to)) {
        filter_.insert(invoice_period::from, result.value(invoice_period::from));
        filter_.insert(invoice_period::to, result.value(invoice_period::to));
    }
    // No party means the key is removed, not set to 0, so the request goes out without that
    // condition.
    if (const std::optional<int> party = chosenParty(result)) {
        filter_.insert(partyKey_, *party);
    } else {
        filter_.remove(partyKey_);
    }
    updateList();
}

// Turns the filter's two date strings into whole days: the range runs from the start of the first
// day to the end of the last, so records of the last day are included. A string that does not fit
// sendFormat gives an invalid end.
DateTimeRange InvoiceListBase::period() const
{
    const QString format = QString::fromLatin1(formats::sendFormat);
    const QDate first = QDate::fromString(filter_.value(invoice_period::from).toString(), format);
    const QDate last = QDate::fromString(filter_.value(invoice_period::to).toString(), format);
    return {first.startOfDay(), last.endOfDay()};
}

QString InvoiceListBase::exportPath() const
{
    return reportExportPath(exportName_, period());
}

void InvoiceListBase::exportExcel(std::function<void(const QString& written)> done, const QString& path)
{
    exportReport(this, exportName_, period(), sheet(), std::move(done), path);
}

QueryItems InvoiceListBase::query() const
{
    QueryItems items;
    for (auto it = filter_.cbegin(); it != filter_.cend(); ++it) {
        // Invalid and empty values are skipped, so they are not sent as empty conditions.
        if (it.value().isValid() && !it.value().toString().isEmpty()) {
            items.append({it.key(), it.value()});
        }
    }
    return items;
}

InvoiceListController::InvoiceListController(QObject* parent)
    : InvoiceListBase(QStringLiteral("invoice list"), invoice_period::providerId, QStringLiteral("invoices"), parent)
{}

void InvoiceListController::loadData()
{
    // The providers are requested only after the invoices have arrived, and only on this first
    // load; later calls to updateList do not repeat it.
    updateList([this] { loadProvider(); });
}

void InvoiceListController::fetch(std::function<void(double total)> done)
{
    rest->invoiceList(query()).then(this, [this, done = std::move(done)](const ResponseData<QList<Invoice>>& answer) {
        // An answer without data empties the list and so reports a total of 0, which keeps the
        // total in step with the rows shown.
        invoices_ = answer.data.value_or(QList<Invoice>{});
        done(totalOf(invoices_));
    });
}

void InvoiceListController::loadProvider()
{
    rest->providerList().then(this, [this](const ResponseData<QList<Provider>>& answer) {
        providers_ = answer.data.value_or(QList<Provider>{});
        update();
    });
}

std::optional<int> InvoiceListController::chosenParty(const QVariantMap& result)
{
    // The remembered provider changes only when the result names the key. A result without it
    // keeps the earlier provider in the filter, while a value of 0 clears it.
    if (result.contains(invoice_period::providerId)) {
        invoice_period::rememberProvider(partyIn(result, invoice_period::providerId));
    }
    return invoice_period::rememberedProvider();
}

QList<QVariantList> InvoiceListController::sheet() const
{
    // The heading and each row below must keep the same six cells in the same order, as nothing
    // else ties a value to its heading.
    QList<QVariantList> rows{{QStringLiteral("№"), i18n::tr("date"), i18n::tr("providers"), i18n::tr("paid"),
                              i18n::tr("sum"), i18n::tr("decision")}};
    for (const Invoice& invoice : invoices_) {
        rows.append({invoice.id, documents::listTime(invoice.createdAt),
                     invoice.provider ? documents::interfaceName(*invoice.provider) : QString(),
                     i18n::tr(invoice.isPaid ? "yes" : "no"), moneyCell(invoice.totalSum),
                     documents::decisionText(invoice.accept)});
    }
    return rows;
}

// Sends the payment and reloads the list on success, so the paid state and total come from the
// server and are not changed locally.
void InvoiceListController::paid(const QString& description, int invoiceId, double sum)
{
    loading->showLoading();
    const QueryItems payment{{QStringLiteral("invoice_id"), invoiceId},
                             {QStringLiteral("amount"), sum},
                             {QStringLiteral("description"), description}};
    rest->invoicePay(payment).then(this, [this](const ResponseData<InvoicePaid>& answer) {
        if (!answer.succeeded()) {
            // A failed payment never reaches updateList, which would hide the loading state, so it
            // is hidden here and the list stays as it was.
            loading->hideLoading();
            return;
        }
        updateList();
    });
}

InvoiceFilialListController::InvoiceFilialListController(QObject* parent)
    : InvoiceListBase(QStringLiteral("filial invoice list"), invoice_period::filialId, QStringLiteral("filial_invoices"),
                      parent)
{}

void InvoiceFilialListController::fetch(std::function<void(double total)> done)
{
    rest->invoiceFilialList(query()).then(
        this, [this, done = std::move(done)](const ResponseData<QList<InvoiceFilial>>& answer) {
            invoices_ = answer.data.value_or(QList<InvoiceFilial>{});
            done(totalOf(invoices_));
        });
}

std::optional<int> InvoiceFilialListController::chosenParty(const QVariantMap& result)
{
    // Unlike the provider, the branch is not remembered: a result without one removes it from the
    // filter.
    return partyIn(result, invoice_period::filialId);
}

QList<QVariantList> InvoiceFilialListController::sheet() const
{
    // Five cells per row here, without the paid column of the providers' sheet; the rows below
    // must follow this order.
    QList<QVariantList> rows{
        {QStringLiteral("№"), i18n::tr("date"), i18n::tr("filial"), i18n::tr("sum"), i18n::tr("decision")}};
    for (const InvoiceFilial& invoice : invoices_) {
        rows.append({invoice.id, documents::listTime(invoice.createdAt), documents::interfaceName(invoice.filial),
                     moneyCell(invoice.totalSum), documents::decisionText(invoice.accept)});
    }
    return rows;
}
