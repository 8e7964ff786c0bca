/*
 * Turns a scan, a typed code or a picked product into a row, then sends the draft as an invoice or
 * prints its labels. A scan goes from listener to offerAmountPrice directly, or through
 * createThenOffer when nothing was found. Typed codes and picked products go through
 * fetchAndOffer, which loads the product by id first. All of them end in the amount dialog, whose
 * row goes to addProducts. Only scans carry a ScanGate pass, copied from callback to callback
 * until the dialog holds it.
 */
#include "features/warehouse/income/warehouse_income_controller.h"

#include "config/globals.h"
#include "features/catalog/products/label_batch.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/income/income_dialogs.h"
#include "features/warehouse/page_title.h"
#include "repository/rest_client.h"
#include "utils/translations.h"

namespace {

QueryItems byBarcode(const QString& code)
{
    return {{QStringLiteral("barcode"), code}};
}

} // namespace

WarehouseIncomeController::WarehouseIncomeController(QObject* parent)
    : IncomeController(QStringLiteral("storageIncomeData"), &globals().incomeDataList, parent)
{}

void WarehouseIncomeController::onInit()
{
    setPageTitle(QStringLiteral("warehouse income"));
    // The shared list may already hold rows on opening, so the sum is worked out before anything
    // is added.
    calculate();
}

void WarehouseIncomeController::setProvider(const Provider& provider)
{
    provider_ = provider;
    update();
}

void WarehouseIncomeController::offerAmountPrice(const Product& product, ScanGate::Pass pass)
{
    if (!dialogs()) {
        return;
    }
    // The pass stays with the dialog: no other scan opens one while it is open.
    dialogs()->amountPrice(this, product, [this, pass](const PendingIncomeRow& row) { addProducts(row); });
}

void WarehouseIncomeController::fetchAndOffer(int productId)
{
    rest->product(productId).then(this, [this](const ResponseData<Product>& answer) {
        if (answer.data) {
            offerAmountPrice(*answer.data);
        }
    });
}

void WarehouseIncomeController::searchProduct(const QString& text)
{
    if (text.isEmpty()) {
        // Empty text still resets the field, so Enter on nothing keeps the focus there.
        emit barcodeReset();
        return;
    }
    rest->productSearch(byBarcode(text)).then(this, [this](const ResponseData<QList<Product>>& answer) {
        // Sent before the answer is looked at, so the field is emptied after a miss as well as
        // after a find.
        emit barcodeReset();
        const QList<Product> found = answer.data.value_or(QList<Product>{});
        if (found.isEmpty()) {
            loading->showError(i18n::tr("no product"));
            return;
        }
        // Only the id is taken from the search; the product offered is the one loaded by that id.
        fetchAndOffer(found.first().id);
    });
}

void WarehouseIncomeController::listener(const QString& code)
{
    // A slow Enter ends an empty code: nothing to look for.
    if (code.isEmpty()) {
        return;
    }
    ScanGate::Pass pass = scans_.enter();
    // A scan that gets no pass is dropped without a message.
    if (!pass) {
        return;
    }
    // Both callbacks capture the pass, so a copy of it lives as long as the request keeps either
    // of them.
    rest->productSearch(byBarcode(code))
        .then(
            this,
            [this, code, pass](const ResponseData<QList<Product>>& answer) {
                const QList<Product> found = answer.data.value_or(QList<Product>{});
                // Only a succeeded answer with at least one product is offered; any other outcome
                // leads to the product form for this code.
                if (answer.succeeded() && !found.isEmpty()) {
                    offerAmountPrice(found.first(), pass);
                } else {
                    createThenOffer(code, pass);
                }
            },
            [pass] {});
}

void WarehouseIncomeController::createThenOffer(const QString& code, ScanGate::Pass pass)
{
    if (!dialogs()) {
        return;
    }
    // The form's callback brings no product, so the code is searched again to get the one just
    // made. If that finds nothing the chain ends here; the form is not opened a second time.
    dialogs()->productForm(this, code, [this, code, pass] {
        rest->productSearch(byBarcode(code))
            .then(
                this,
                [this, pass](const ResponseData<QList<Product>>& answer) {
                    const QList<Product> found = answer.data.value_or(QList<Product>{});
                    if (!found.isEmpty()) {
                        offerAmountPrice(found.first(), pass);
                    }
                },
                [pass] {});
    });
}

void WarehouseIncomeController::getProducts()
{
    if (!dialogs()) {
        return;
    }
    dialogs()->pickProduct(this, [this](const Product& product) { fetchAndOffer(product.id); });
}

void WarehouseIncomeController::send()
{
    if (draft().isEmpty()) {
        loading->showError(i18n::tr("empty list"));
        return;
    }
    // This test must stay ahead of the request, which dereferences provider_.
    if (!provider_) {
        loading->showError(i18n::tr("filial not selected"));
        return;
    }
    loading->showLoading();
    rest->invoiceStore(provider_->id, draft().lines(), total_).then(this, [this](const ResponseData<Invoice>& answer) {
        loading->hideLoading();
        if (answer.data) {
            // Reached only when the answer carries an invoice: id 57 gives "/invoice-view/57".
            // Otherwise the loading sign goes and sent is not called.
            sent(QStringLiteral("/invoice-view/") + QString::number(answer.data->id));
        }
    });
}

int WarehouseIncomeController::printLabels()
{
    if (draft().isEmpty()) {
        loading->showError(i18n::tr("empty list"));
        return 0;
    }
    // The path is optional and is dereferenced below, so printing stops here without one.
    if (!globals().barcodeFilePath) {
        loading->showError(i18n::tr("file is not set"));
        return 0;
    }
    QList<LabelLine> lines;
    for (const PendingIncomeRow& row : draft().rows()) {
        lines.append({row.product, IncomeDraft::amountOf(row)});
    }
    // Goods sold by weight get their labels from the scales.
    constexpr int weighedCopies = 0;
    // The count is returned at once, while outcomes come through the callback; one whose text is
    // empty shows nothing.
    return printLabelBatch(*rest, this, lines, weighedCopies, *globals().barcodeFilePath,
                           [this](const LabelOutcome& outcome) {
                               if (const QString text = labelOutcomeText(outcome); !text.isEmpty()) {
                                   loading->showError(text);
                               }
                           });
}
