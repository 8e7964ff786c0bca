/*
 * Runs the product side of the catalog: it finds or creates a product by barcode, fills the form,
 * finishes saves and hands products to the spreadsheet, label printer and scales. A code goes
 * through searchAndAdd to the edit page of a known product, or to the create page while the online
 * lookup fills in what it finds. The answer to a save comes back to stored or updated, where
 * leaveEmbedded_ decides whether a dialog closes or the base class carries on. Export and scale
 * upload work on the shown list, so a search in force narrows both.
 */
#include "features/catalog/products/products_controller.h"

#include "utils/service_locator.h"
#include "config/globals.h"
#include "features/catalog/products/barcode_generator.h"
#include "features/catalog/products/device_bodies.h"
#include "features/catalog/products/product_lookup.h"
#include "features/catalog/products/product_spreadsheet.h"
#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"
#include "ports/navigator.h"
#include "utils/translations.h"

#include <QJsonArray>

#include <utility>

ProductsController::ProductsController(const CatalogMember& member, QObject* parent)
    : GoodsController(member, parent), lookup_(ProductLookup::fromInstallation(this))
{}

ProductsController* ProductsController::find()
{
    // The name is the one productsMember() sets as its controller; the two must stay equal. The
    // cast gives null when nothing is found or the object is of another class.
    return qobject_cast<ProductsController*>(
        services().find<CatalogController>(QStringLiteral("ProductsController")));
}

void ProductsController::clearData()
{
    // Read before the base call, so that the record can be selected again whatever emptying does
    // to the selection.
    const RecordId id = recordId();
    CatalogController::clearData();
    if (id) {
        selectRecord(id);
    }
}

// The result points into the shown list, so use it at once and do not keep it over a search or a
// reload. The row is checked against the list's present size because the list can have become
// shorter since the row was chosen.
const Product* ProductsController::selectedProduct() const
{
    const auto row = selectedRow();
    if (!row || *row < 0 || *row >= shownList().size()) {
        return nullptr;
    }
    return &shownList().at(*row).as<Product>();
}

QList<Product> ProductsController::shownProducts() const
{
    QList<Product> products;
    products.reserve(shownList().size());
    for (const CatalogRecord& record : shownList()) {
        products.append(record.as<Product>());
    }
    return products;
}

void ProductsController::searchAndAdd(const QString& code)
{
    if (code.isEmpty()) {
        return;
    }
    // The full list is searched, so a product hidden by the current search is found too. A product
    // without a barcode never matches, since an unset optional is unequal to any text.
    for (const CatalogRecord& record : fullList()) {
        if (record.as<Product>().barcode == code) {
            // The search is emptied before selecting, so that the product is not left out of the
            // shown list that selectedProduct() reads.
            searchProducts(QString());
            selectRecord(record.id());
            routeToEdit();
            return;
        }
    }
    getProdFromService(code);
    routeToCreate();
    // Written after the route call, so nothing that call does to the form can replace the scanned
    // code.
    setText(QStringLiteral("barcode"), code);
    searchProducts(QString());
}

void ProductsController::getProdFromService(const QString& code)
{
    // Name and picture arrive through separate callbacks, so one can come without the other. Only
    // the name is followed by a validation.
    lookup_->lookUp(
        code, this,
        [this](const QString& name) {
            setText(QStringLiteral("name_uz"), name);
            validate();
        },
        [this](const QString& picture) { setText(QStringLiteral("image"), picture); });
}

void ProductsController::barcodeGenerate()
{
    if (!form().text(QStringLiteral("barcode")).isEmpty()) {
        return;
    }
    const Product* product = selectedProduct();
    // The selected product's id goes into the generator, or no id when no row is selected. random_
    // is a member, so successive calls continue one random sequence instead of seeding a new one.
    setText(QStringLiteral("barcode"),
            generateBarcode(product ? std::optional<int>(product->id) : std::nullopt, random_));
}

// The ids come from the loaded record, not from the form. Attributes with ids 3 and 7 are sent as
// {"attributes": [3, 7]}; without a loaded record or attributes no request is made.
void ProductsController::saveAttributes(int productId)
{
    if (!loadedRecord()) {
        return;
    }
    QJsonArray ids;
    for (const Attributes& attribute : loadedRecord()->as<Product>().attributes) {
        ids.append(attribute.id);
    }
    if (ids.isEmpty()) {
        return;
    }
    // Not awaited: the attributes go along with the save, whose page moves on at once.
    rest->productAttributes(productId, QJsonObject{{QStringLiteral("attributes"), ids}})
        .then(this, [](const ResponseData<QJsonValue>&) {});
}

void ProductsController::create()
{
    // An embedded form closed without saving leaves its callback behind. Dropped here, it cannot
    // run when a product is later saved from the full page.
    leaveEmbedded_ = {};
    CatalogController::create();
}

void ProductsController::createEmbedded(std::function<void()> leave)
{
    leaveEmbedded_ = std::move(leave);
    CatalogController::create();
}

void ProductsController::stored(bool accepted, const QJsonValue& data)
{
    if (!accepted) {
        // Refused with a message, which is on screen: the form stays.
        loading->hideLoading();
        // leaveEmbedded_ is kept, so a second, accepted try from the same dialog still closes it.
        return;
    }
    // Accepted without the product in the answer: it is saved all the same (a second try would
    // make a duplicate), so the form leaves as after any save and the list shows it.
    if (leaveEmbedded_) {
        loading->hideLoading();
        clearData();
        // The callback is moved out before it runs, so the member is already empty if leaving
        // leads to another create.
        std::exchange(leaveEmbedded_, {})();
        return;
    }
    CatalogController::stored(accepted, data);
}

void ProductsController::updated(bool accepted, const QJsonValue& data)
{
    // The product edited, whatever a search sharing this controller did to the selection.
    const RecordId edited = loadedRecord() ? loadedRecord()->id() : recordId();
    if (const auto id = edited.number()) {
        // Sent before the base call, which may change the loaded record that saveAttributes reads.
        saveAttributes(*id);
    }
    CatalogController::updated(accepted, data);
}

bool ProductsController::exportExcel(const QString& path)
{
    return writeProductSpreadsheet(path.isEmpty() ? productSpreadsheetPath() : path, shownProducts());
}

void ProductsController::printBarcode(int copies, std::function<void()> done)
{
    // The pointer is needed only until the request is built. The answer's handler does not capture
    // it, so the list may change while the job is under way.
    const Product* product = selectedProduct();
    if (!product) {
        // Here done is not run, unlike in the two refusals below, so the caller's dialog stays
        // open.
        refuse(i18n::tr("select product"));
        return;
    }
    if (!globals().barcodeFilePath) {
        loading->showError(i18n::tr("file is not set"));
        if (done) {
            done();
        }
        return;
    }
    // A label without its code is of no use on the shelf.
    if (!product->barcode || product->barcode->trimmed().isEmpty()) {
        loading->showError(i18n::tr("product has no barcode"));
        if (done) {
            done();
        }
        return;
    }
    // Only a job the agent took closes the dialog; one refused without a word is still told.
    rest->barcodePrint(labelPrintBody(*product, copies, *globals().barcodeFilePath))
        .then(
            this,
            [this, done = std::move(done)](const ResponseData<QJsonValue>& response) {
                if (!response.succeeded()) {
                    if (!response.message) {
                        loading->showError(i18n::tr("label not printed"));
                    }
                    return;
                }
                if (done) {
                    done();
                }
            },
            [this] { loading->showError(i18n::tr("label not printed")); });
}

void ProductsController::uploadProductToLibra()
{
    if (globals().libraList.isEmpty()) {
        return;
    }
    // The items are built once and the same array goes to each scale: with three scales, three
    // requests. An empty shown list is still sent, as an empty array.
    QJsonArray items;
    for (const CatalogRecord& record : shownList()) {
        items.append(scaleUploadItem(record.as<Product>()));
    }
    for (const Libra& scale : globals().libraList) {
        rest->libraUploadProducts({{QStringLiteral("ip"), scale.ip}}, items)
            .then(this, [](const ResponseData<QJsonValue>&) {});
    }
}
