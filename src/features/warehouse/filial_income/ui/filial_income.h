/*
 * Declares the page that shows a FilialIncomeController's branch and rows and lends it dialogs.
 * The accessors hand out the page's own widgets and controller.
 */
#pragma once

#include "features/warehouse/filial_income/filial_income_controller.h"
#include "features/warehouse/ui/income_dialogs_on_screen.h"
#include "screen/main_layout.h"

#include <QPointer>

class IncomeRowsView;
class QLabel;
class QPushButton;

// "/filial_income": goods moved from the main storage to a branch.
class FilialIncome : public MainLayout {
    Q_OBJECT
public:
    explicit FilialIncome(QWidget* parent = nullptr);
    ~FilialIncome() override;

    FilialIncomeController* controller() const { return controller_; }
    QPushButton* sendButton() const { return send_; }
    QPushButton* filialButton() const { return filialButton_; }
    QPushButton* barcodeButton() const { return byBarcode_; }
    QPushButton* addButton() const { return add_; }
    QLabel* filialName() const { return filial_; }
    IncomeRowsView* rows() const { return rows_; }

private:
    // Takes the body as an argument so that it can go to MainLayout first and be filled
    // afterwards.
    explicit FilialIncome(QWidget* body, QWidget* parent);
    void redraw();

    IncomeDialogsOnScreen dialogs_;
    // Becomes null by itself when the controller is destroyed, so controller() can return null.
    QPointer<FilialIncomeController> controller_;
    QPushButton* send_;
    QLabel* filial_;
    QPushButton* filialButton_;
    IncomeRowsView* rows_;
    QPushButton* byBarcode_;
    QPushButton* add_;
};
