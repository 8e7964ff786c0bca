#pragma once

#include "features/warehouse/income/income_controller.h"

// "/stuff_income": stuffs made in the kitchen, sent as an accepted invoice of stuffs.
class StuffIncomeController : public IncomeController {
    Q_OBJECT
public:
    explicit StuffIncomeController(QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    // The chosen branch chip (0: none). Not sent: the invoice of stuffs names no branch.
    int filialChip() const { return filialChip_; }
    void setFilialChip(int id);

    void searchProduct(const QString& text);
    void getProducts();
    // StuffAmount for a stuff found or picked, unless it has no price to book it at.
    void offerAmount(const Product& stuff);
    void send() override;

signals:
    void barcodeReset();

private:
    int filialChip_ = 0;
};
