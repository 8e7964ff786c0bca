/*
 * Declares the page widget that ties an income controller to its scanner listener, input field,
 * buttons and rows view, and hands each out through a getter. The public constructor needs only a
 * parent, while the private one takes the body and the floating widget ready-made.
 */
#pragma once

#include "features/warehouse/income/warehouse_income_controller.h"
#include "features/warehouse/ui/income_dialogs_on_screen.h"
#include "screen/main_layout.h"

#include <QPointer>

class BarcodeListener;
class IncomeRowsView;
class QLabel;
class QPushButton;
class TextInput;

// "/warehouse_income": the provider income being typed, its provider, its rows and their sum.
class WarehouseIncome : public MainLayout {
    Q_OBJECT
public:
    explicit WarehouseIncome(QWidget* parent = nullptr);
    ~WarehouseIncome() override;

    WarehouseIncomeController* controller() const { return controller_; }
    BarcodeListener* listener() const { return listener_; }
    TextInput* barcodeInput() const { return barcode_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* providerButton() const { return providerButton_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* labelsButton() const { return labels_; }
    QLabel* providerName() const { return provider_; }
    IncomeRowsView* rows() const { return rows_; }

private:
    WarehouseIncome(QWidget* body, QWidget* floating, QWidget* parent);
    void redraw();

    IncomeDialogsOnScreen dialogs_;
    // A QPointer turns null by itself once the controller is destroyed, so controller() can return
    // null and its result needs a test before use. The raw pointers below have no such reset.
    QPointer<WarehouseIncomeController> controller_;
    BarcodeListener* listener_;
    QPushButton* send_;
    TextInput* barcode_;
    QLabel* provider_;
    QPushButton* providerButton_;
    IncomeRowsView* rows_;
    QPushButton* add_;
    QPushButton* labels_;
};
