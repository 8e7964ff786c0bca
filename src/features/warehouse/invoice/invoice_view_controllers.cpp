/*
 * Loads one provider invoice or one branch transfer, sends the user's decision on it and, for
 * accepted provider invoices, prints product labels. Both controllers follow the same path: a load
 * stores the invoice and calls update(), and a decision goes to the server and then loads again,
 * so what is shown comes from the server's answer, not from the button pressed. The held invoice
 * is empty until a load brings data, which is why the checks test it before reading its fields.
 */
#include "features/warehouse/invoice/invoice_view_controllers.h"

#include "config/globals.h"
#include "features/catalog/products/label_batch.h"
#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

namespace {

void setTitle(const QString& key, int id)
{
    // Without a registered HomeController the title is simply left alone.
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr(key) + QStringLiteral(" № ") + QString::number(id));
    }
}

} // namespace

bool mayDecideInvoices()
{
    // No signed-in user, or a user without a role, may not decide. The role names are compared
    // exactly, including case.
    const auto& user = globals().currentUser;
    if (!user || !user->role) {
        return false;
    }
    const QString& role = user->role->name;
    return role == QLatin1String("warehouseManager") || role == QLatin1String("administrator") ||
           role == QLatin1String("owner");
}

InvoiceViewController::InvoiceViewController(int invoiceId, QObject* parent)
    : BaseUtils(parent), invoiceId_(invoiceId)
{}

void InvoiceViewController::onInit()
{
    setTitle(QStringLiteral("Ivoice"), invoiceId_);
}

void InvoiceViewController::onReady()
{
    loadInvoice();
}

void InvoiceViewController::chooseFilial(int id)
{
    filialId_ = id;
    update();
}

bool InvoiceViewController::decisionOpen() const
{
    // accept is optional and the test asks whether it holds a value, not which one: a declined
    // invoice holds false and is closed to a second decision just like an accepted one.
    return invoice_ && !invoice_->accept && mayDecideInvoices();
}

void InvoiceViewController::loadInvoice()
{
    loading->showLoading();
    rest->invoiceData(invoiceId_).then(this, [this](const ResponseData<Invoice>& answer) {
        // An answer without data keeps the invoice loaded before; the indicator is hidden in
        // either case.
        if (answer.data) {
            invoice_ = answer.data;
        }
        loading->hideLoading();
        update();
    });
}

void InvoiceViewController::invoicePaid(int accept)
{
    loading->showLoading();
    QueryItems query{{QStringLiteral("accept"), accept}, {QStringLiteral("invoice_id"), invoiceId_}};
    // 0 stands for no branch, so the key is left out of the query rather than sent as 0.
    if (filialId_ != 0) {
        query.append({QStringLiteral("filial_id"), filialId_});
    }
    rest->invoiceAccept(query).then(this, [this](const ResponseData<QJsonValue>&) { loadInvoice(); });
}

bool InvoiceViewController::labelsOpen() const
{
    return invoice_ && invoice_->accept.value_or(false);
}

int InvoiceViewController::printLabels()
{
    // labelProgress_ doubles as the busy mark: while it holds a value, a second call prints
    // nothing. labelsOpen() also ensures that invoice_ is set before its items are read below.
    if (!labelsOpen() || labelProgress_) {
        return 0;
    }
    if (!globals().barcodeFilePath) {
        loading->showError(i18n::tr("file is not set"));
        return 0;
    }
    QList<LabelLine> lines;
    for (const InvoiceItems& item : invoice_->invoiceItems.value_or(QList<InvoiceItems>{})) {
        lines.append({item.product, item.amount});
    }
    // A weighed line is one package on the shelf: one label.
    constexpr int weighedCopies = 1;
    const int jobs = printLabelBatch(
        *rest, this, lines, weighedCopies, *globals().barcodeFilePath,
        [this](const LabelOutcome& outcome) {
            // Clearing the progress comes before update(), so the redraw already finds printing
            // open again.
            labelProgress_.reset();
            update();
            if (const QString text = labelOutcomeText(outcome); !text.isEmpty()) {
                loading->showError(text);
            }
        },
        [this](int done, int total) {
            labelProgress_ = {done, total};
            update();
        });
    // If no progress was reported during the call itself, the view starts at 0 of jobs, for
    // example {0, 5}, and further presses are refused from then on.
    if (jobs > 0 && !labelProgress_) {
        labelProgress_ = {0, jobs};
        update();
    }
    return jobs;
}

InvoiceFilialViewController::InvoiceFilialViewController(int invoiceId, QObject* parent)
    : BaseUtils(parent), invoiceId_(invoiceId)
{}

void InvoiceFilialViewController::onInit()
{
    setTitle(QStringLiteral("filial Ivoice"), invoiceId_);
    // The load starts here already, while the provider invoice waits for onReady().
    loadInvoice();
}

bool InvoiceFilialViewController::decisionOpen() const
{
    return invoice_ && !invoice_->accept && mayDecideInvoices();
}

void InvoiceFilialViewController::loadInvoice()
{
    loading->showLoading();
    rest->invoiceFilialData(invoiceId_).then(this, [this](const ResponseData<InvoiceFilial>& answer) {
        if (answer.data) {
            invoice_ = answer.data;
        }
        loading->hideLoading();
        update();
    });
}

void InvoiceFilialViewController::invoiceAccept(int accept)
{
    loading->showLoading();
    const QueryItems query{{QStringLiteral("accept"), accept}, {QStringLiteral("filial_invoice_id"), invoiceId_}};
    rest->invoiceFilialAccept(query).then(this, [this](const ResponseData<QJsonValue>&) { loadInvoice(); });
}
