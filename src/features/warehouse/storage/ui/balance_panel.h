#pragma once

#include "features/warehouse/storage/balance_controller.h"
#include <QPointer>
#include <QWidget>

class BalanceTableModel;
class CustomCheckbox;
class DataTable;
class QPushButton;

// The table of a balance page with what goes with it: the row selection kept by the controller,
// the "below target only" toggle and the spreadsheet export of the shown rows.
class BalancePanel : public QWidget {
    Q_OBJECT
public:
    explicit BalancePanel(BalanceController* controller, QWidget* parent = nullptr);

    DataTable* table() const { return table_; }
    CustomCheckbox* belowOnly() const { return belowOnly_; }
    QPushButton* exportButton() const { return export_; }

    // The level dialog for the selected row, then the save; "select product" without one.
    static void editDefault(QWidget* page, BalanceController* controller, bool branch);

private:
    void redraw();

    QPointer<BalanceController> controller_;
    DataTable* table_;
    BalanceTableModel* model_;
    CustomCheckbox* belowOnly_;
    QPushButton* export_;
};
