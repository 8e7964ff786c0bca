/*
 * Collects stuffs into the draft and sends them as one invoice. A barcode search and the pick
 * dialog both end in offerAmount(), which asks for the amount and adds a row at the stuff's own
 * price. send() posts the lines with the total and, once an invoice comes back, leaves for its
 * page.
 */
#include "features/warehouse/income/stuff_income_controller.h"

#include "features/loading/loading_controller.h"
#include "features/warehouse/income/income_dialogs.h"
#include "features/warehouse/page_title.h"
#include "repository/rest_client.h"
#include "utils/translations.h"

StuffIncomeController::StuffIncomeController(QObject* parent)
    : IncomeController(QStringLiteral("stuffIncomeData"), nullptr, parent)
{}

void StuffIncomeController::onInit()
{
    setPageTitle(QStringLiteral("stuff income"));
    // The draft read its stored rows during construction, but total_ is still 0 until this call.
    calculate();
    emit barcodeReset();
}

void StuffIncomeController::onClose()
{
    // Left on purpose: the rows go, as they always have; only a crash keeps them for next time.
    draft().clear();
}

void StuffIncomeController::setFilialChip(int id)
{
    filialChip_ = id;
    update();
}

void StuffIncomeController::offerAmount(const Product& stuff)
{
    // Without a price the server refuses the whole invoice; better to say so at the row.
    if (!stuff.price) {
        loading->showError(i18n::tr("stuff has no price"));
        return;
    }
    if (!dialogs()) {
        return;
    }
    // The stuff is captured by value, because the answer can come after the caller's reference has
    // ended.
    dialogs()->stuffAmount(this, stuff, [this, stuff](const double& amount) {
        addProducts(IncomeDraft::row(stuff, amount, *stuff.price, stuff.type));
    });
}

void StuffIncomeController::searchProduct(const QString& text)
{
    if (text.isEmpty()) {
        emit barcodeReset();
        return;
    }
    rest->productSearch({{QStringLiteral("barcode"), text}, {QStringLiteral("type"), 1}})
        .then(this, [this](const ResponseData<QList<Product>>& answer) {
            emit barcodeReset();
            // An answer without data is treated like an empty result, so both show the same error.
            const QList<Product> found = answer.data.value_or(QList<Product>{});
            if (found.isEmpty()) {
                loading->showError(i18n::tr("no product"));
                return;
            }
            // Only the first match is offered, even when several share the code.
            offerAmount(found.first());
        });
}

void StuffIncomeController::getProducts()
{
    if (dialogs()) {
        dialogs()->pickStuff(this, [this](const Product& stuff) { offerAmount(stuff); });
    }
}

void StuffIncomeController::send()
{
    if (draft().isEmpty()) {
        loading->showError(i18n::tr("empty list"));
        return;
    }
    loading->showLoading();
    // total_ agrees with the lines because adding or removing a row recalculates it.
    rest->stuffInvoiceStore(draft().lines(), total_).then(this, [this](const ResponseData<Invoice>& answer) {
        loading->hideLoading();
        // Without an invoice in the answer the draft is left alone, so the user can send the same
        // rows again.
        if (answer.data) {
            sent(QStringLiteral("/invoice-view/") + QString::number(answer.data->id));
        }
    });
}
