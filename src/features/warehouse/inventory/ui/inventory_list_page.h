#pragma once

#include "features/warehouse/ui/document_page.h"

#include <QModelIndex>
#include <QPointer>

class DataTable;
class DocumentTableModel;
#include "features/warehouse/inventory/inventory_controller.h"

// The counts: storage, the totals before and after, start and end, and for an open count the
// complete and delete actions (status icons for a completed one). A tap elsewhere on a line opens
// the count; the floating button starts a new one.
class InventoryListPage : public DocumentPage {
    Q_OBJECT
public:
    static constexpr int completeColumn = 5;
    static constexpr int deleteColumn = 6;

    explicit InventoryListPage(QWidget* parent = nullptr);

    InventoryController* controller() const { return controller_; }
    DataTable* table() const { return table_; }

private:
    InventoryListPage(QWidget* body, QWidget* parent);
    void tapped(const QModelIndex& index);

    QPointer<InventoryController> controller_;
    DataTable* table_;
    DocumentTableModel* model_;
};
