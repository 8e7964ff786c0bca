#pragma once

#include "features/warehouse/ui/document_page.h"

#include <QPointer>

class DataTable;
class DocumentTableModel;
class QPushButton;
#include "features/warehouse/inventory/inventory_controller.h"

// A completed count's lines, read only: name, amounts and sums before and after, type; the export
// button over them, and the finish button that closes the page.
class InventoryViewPage : public DocumentPage {
    Q_OBJECT
public:
    explicit InventoryViewPage(QWidget* parent = nullptr);

    // The current count's lines: with the counting page's remove column, or with the costs.
    static DocumentTableModel* linesModel(InventoryController* controller, bool counting, QObject* parent);

    DataTable* table() const { return table_; }
    QPushButton* exportButton() const { return export_; }

private:
    InventoryViewPage(QWidget* body, QWidget* parent);

    QPointer<InventoryController> controller_;
    DataTable* table_;
    QPushButton* export_;
};
