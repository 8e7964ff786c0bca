#pragma once

#include "features/warehouse/income/income_controller.h"
#include "features/warehouse/income/scan_gate.h"
#include "repository/models/catalog/provider.h"

#include <optional>

// "/warehouse_income": goods received from a provider, typed by scans, typed codes or the
// product search, and sent as a provider invoice. The rows are the program's shared pending
// list, on disk between runs.
class WarehouseIncomeController : public IncomeController {
    Q_OBJECT
public:
    explicit WarehouseIncomeController(QObject* parent = nullptr);

    void onInit() override;

    const std::optional<Provider>& provider() const { return provider_; }
    bool scanBusy() const { return scans_.busy(); }

    void setProvider(const Provider& provider);
    // A code typed into the barcode field and Enter.
    void searchProduct(const QString& text);
    // A code from the scanner.
    void listener(const QString& code);
    void getProducts();
    void send() override;
    // The barcode labels of every row sold by the piece, as many as its amount rounded up, through
    // the label printer of the products page. Gives how many jobs went out.
    int printLabels();

signals:
    // The barcode field is emptied and takes the focus again.
    void barcodeReset();

private:
    void offerAmountPrice(const Product& product, ScanGate::Pass pass = {});
    void fetchAndOffer(int productId);
    void createThenOffer(const QString& code, ScanGate::Pass pass);

    std::optional<Provider> provider_;
    ScanGate scans_;
};
