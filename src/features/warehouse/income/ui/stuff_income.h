/*
 * Declares the page that feeds a StuffIncomeController from a barcode field, a pick button and
 * branch chips, and shows its rows and total.
 */
#pragma once

#include "features/warehouse/income/stuff_income_controller.h"
#include "features/warehouse/ui/income_dialogs_on_screen.h"
#include "screen/main_layout.h"

#include <QList>
#include <QPointer>

class IncomeRowsView;
class QPushButton;
class TextInput;

// "/stuff_income": stuffs made in the kitchen, by their barcode or from the stuff search.
class StuffIncome : public MainLayout {
    Q_OBJECT
public:
    explicit StuffIncome(QWidget* parent = nullptr);
    ~StuffIncome() override;

    StuffIncomeController* controller() const { return controller_; }
    TextInput* barcodeInput() const { return barcode_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* addButton() const { return add_; }
    QList<QPushButton*> chips() const { return chips_; }
    IncomeRowsView* rows() const { return rows_; }

private:
    explicit StuffIncome(QWidget* body, QWidget* parent);
    void redraw();

    IncomeDialogsOnScreen dialogs_;
    // The controller is not owned through this pointer, which turns null when the controller is
    // destroyed.
    QPointer<StuffIncomeController> controller_;
    QPushButton* send_;
    TextInput* barcode_;
    // In the order of the branch list, each carrying its branch id in the "filialId" property.
    QList<QPushButton*> chips_;
    IncomeRowsView* rows_;
    QPushButton* add_;
};
