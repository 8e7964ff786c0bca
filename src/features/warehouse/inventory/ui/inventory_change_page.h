#pragma once

#include "features/warehouse/ui/document_page.h"
#include "screen/leave_guard.h"

#include <QPointer>

class CustomCheckbox;
class DataTable;
class DocumentTableModel;
class FilledButton;
#include "features/warehouse/inventory/inventory_controller.h"
class NumberInput;
class QLabel;
class QListWidget;
class QPushButton;
class TextInput;

// Counting an open count: the search field (name or barcode; a scanner's Enter takes the code)
// with its suggestions, the automatic synchronisation box and the export button, the panel of the
// product being counted, the counted lines with their remove action, and the finish button.
// Nothing can be counted until the storage's balances and the count's lines are both in. A step
// back with lines not yet sent asks first.
class InventoryChangePage : public DocumentPage, public LeaveGuard {
    Q_OBJECT
public:
    static constexpr int removeColumn = 4;

    explicit InventoryChangePage(QWidget* parent = nullptr);

    bool mayLeave() override;

    TextInput* searchInput() const { return search_; }
    QListWidget* suggestions() const { return suggestions_; }
    CustomCheckbox* autoSyncBox() const { return autoSync_; }
    QWidget* countPanel() const { return panel_; }
    NumberInput* amountInput() const { return amount_; }
    FilledButton* addButton() const { return add_; }
    DataTable* table() const { return table_; }
    QPushButton* exportButton() const { return export_; }

private:
    InventoryChangePage(QWidget* body, QWidget* parent);
    void redraw();
    void showSuggestions();

    QPointer<InventoryController> controller_;
    TextInput* search_;
    QListWidget* suggestions_;
    CustomCheckbox* autoSync_;
    QWidget* panel_;
    QLabel* panelName_;
    QLabel* panelStock_;
    NumberInput* amount_;
    FilledButton* add_;
    DataTable* table_;
    QPushButton* export_;
    DocumentTableModel* model_ = nullptr;
    bool asking_ = false;
};
