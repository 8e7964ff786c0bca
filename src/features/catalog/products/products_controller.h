#pragma once

#include "features/catalog/goods_controller.h"
#include "repository/models/catalog/product.h"

#include <QList>
#include <QRandomGenerator>

#include <functional>

class ProductLookup;

// The products' controller: the goods controller of the products member, plus what only
// products do: find-or-create by a scanned barcode with the online lookup, generated barcodes, attributes sent after a save, the spreadsheet export, label
// printing and the upload to the scales.
class ProductsController : public GoodsController {
    Q_OBJECT
public:
    explicit ProductsController(const CatalogMember& member, QObject* parent = nullptr);

    // The registered one, or none.
    static ProductsController* find();

    // Empties the form only: the selected row and the record stay.
    void clearData() override;


    // The edit page of the product with exactly this barcode, else the create page with the code
    // filled in and the online lookup started. An empty code does nothing.
    void searchAndAdd(const QString& code);
    // Fills the first name (and attaches the picture) from the online product database.
    void getProdFromService(const QString& code);
    // A generated code in an empty barcode input; an input holding text is left alone.
    void barcodeGenerate();
    void generateCode() override { barcodeGenerate(); }
    void create() override;
    // The create form without the page frame (in a dialog): once saved, the form is emptied and
    // `leave` runs (the dialog closes) instead of going to the list.
    void createEmbedded(std::function<void()> leave);

    // "prodlist.xlsx" in the documents folder from the shown list; false when it could not be
    // written.
    bool exportExcel(const QString& path = {});
    // One label job for the selected product; done runs when the agent took the job or it was refused
    // here (no template, no barcode). A job the agent refused keeps the dialog open and is told.
    void printBarcode(int copies, std::function<void()> done);
    // The shown list to every configured scale, one request each, not awaited.
    void uploadProductToLibra();

    // The product at the selected row of the shown list, or none.
    const Product* selectedProduct() const;
    QList<Product> shownProducts() const;

    ProductLookup* lookup() const { return lookup_; }

protected:
    void stored(bool accepted, const QJsonValue& data) override;
    void updated(bool accepted, const QJsonValue& data) override;

private:
    void saveAttributes(int productId);

    QRandomGenerator random_{QRandomGenerator::securelySeeded()};
    ProductLookup* lookup_;
    // Set while an embedded form's save is on its way.
    std::function<void()> leaveEmbedded_;
};
