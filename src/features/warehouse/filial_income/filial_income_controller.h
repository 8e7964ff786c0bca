#pragma once

#include "features/warehouse/income/income_controller.h"
#include "repository/models/catalog/filial.h"

#include <optional>

struct Storage;

// "/filial_income": goods moved from the main storage to one branch, sent as a branch invoice.
class FilialIncomeController : public IncomeController {
    Q_OBJECT
public:
    explicit FilialIncomeController(QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    const std::optional<Filial>& filial() const { return filial_; }
    void setProvider(const Filial& filial);

    // A row picked from the main storage.
    void getProducts();
    // A row found by its barcode.
    void getProductByBarcode();
    // What is left of the row's balance once the rows already listed for its product are taken.
    double balanceLeft(const Storage& row) const;
    // Transfers carry no money.
    void calculate() override;
    void send() override;

private:
    void offerAmount(const Storage& row, double heightFactor);

    std::optional<Filial> filial_;
};
