/*
 * Collects products for an invoice to a filial and sends it. Rows come from the storage picker or
 * from a barcode search; both lead to offerAmount(), which asks for a quantity and adds the row to
 * the draft. setProvider() sets the filial, which narrows the picker and is required by send().
 * Without dialogs the methods that ask the user return without doing anything.
 */
#include "features/warehouse/filial_income/filial_income_controller.h"

#include "features/loading/loading_controller.h"
#include "features/warehouse/income/income_dialogs.h"
#include "features/warehouse/page_title.h"
#include "repository/rest_client.h"
#include "utils/translations.h"

FilialIncomeController::FilialIncomeController(QObject* parent)
    : IncomeController(QStringLiteral("filialIncomeData"), nullptr, parent)
{}

void FilialIncomeController::onInit()
{
    setPageTitle(QStringLiteral("filial warehouse income"));
    calculate();
}

void FilialIncomeController::onClose()
{
    // The draft is emptied on closing, so rows that were not sent are dropped.
    draft().clear();
}

void FilialIncomeController::setProvider(const Filial& filial)
{
    filial_ = filial;
    update();
}

void FilialIncomeController::calculate()
{
    // The total is held at 0 here, in line with the 0.0 that send() passes with the invoice.
    total_ = 0;
    update();
}

double FilialIncomeController::balanceLeft(const Storage& row) const
{
    if (!row.product) {
        return row.amount;
    }
    // What the draft already lists for the same product and type is taken off: a balance of 10
    // with 4 listed leaves 6 to offer.
    return row.amount - draft().listedAmount(row.product->id, row.type);
}

void FilialIncomeController::offerAmount(const Storage& row, double heightFactor)
{
    // A balance row without its product cannot be sent: there is no product id to name.
    if (!row.product || !dialogs()) {
        return;
    }
    dialogs()->transferAmount(this, row, balanceLeft(row), heightFactor, [this, row](const double& amount) {
        // A row without a price is added with a JSON null, which keeps it apart from a price of 0.
        addProducts(IncomeDraft::row(*row.product, amount, row.price ? QJsonValue(*row.price) : QJsonValue(),
                                     row.type));
    });
}

void FilialIncomeController::getProducts()
{
    if (!dialogs()) {
        return;
    }
    // Until a filial is chosen the picker gets an empty optional instead of an id.
    dialogs()->pickStorage(this, filial_ ? std::optional<int>(filial_->id) : std::optional<int>(),
                           [this](const Storage& row) { offerAmount(row, 0.8); });
}

void FilialIncomeController::getProductByBarcode()
{
    if (!dialogs()) {
        return;
    }
    dialogs()->askBarcode(this, [this](const QString& code) {
        // A slow Enter ends an empty code: nothing to look for.
        if (code.isEmpty()) {
            return;
        }
        rest->storageSearchByBarcode(code).then(this, [this](const ResponseData<StorageBarcode>& answer) {
            // An answer without data opens no dialog.
            if (answer.data) {
                offerAmount(answer.data->storage, 0.6);
            }
        });
    });
}

void FilialIncomeController::send()
{
    // Both checks come before showLoading(), so an early return leaves no loading state behind.
    if (draft().isEmpty()) {
        loading->showError(i18n::tr("empty list"));
        return;
    }
    if (!filial_) {
        loading->showError(i18n::tr("filial not selected"));
        return;
    }
    loading->showLoading();
    rest->invoiceFilialStore(filial_->id, draft().lines(), 0.0)
        .then(this, [this](const ResponseData<InvoiceFilial>& answer) {
            // Hidden before the answer is looked at, so loading ends whether or not there is data.
            // Only an answer with data goes on to sent(), with the path built from the new
            // invoice's id.
            loading->hideLoading();
            if (answer.data) {
                sent(QStringLiteral("/invoice-filial-view/") + QString::number(answer.data->id));
            }
        });
}
