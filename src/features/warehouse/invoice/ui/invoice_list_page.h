#pragma once

#include "features/warehouse/ui/document_page.h"

#include <QModelIndex>
#include <QPointer>

#include <functional>

class DataTable;
class DocumentTableModel;
#include "features/warehouse/invoice/invoice_list_controllers.h"
class QLabel;
class QPushButton;

// An invoice list by period: the export button over the table, the table, the list total under
// it in large type, and the floating button that opens the filter sheet. InvoiceList shows provider invoices (with their payment
// cell), InvoiceFilialList the transfers to branches.
class InvoiceListPage : public DocumentPage {
    Q_OBJECT
public:
    static InvoiceListPage* invoiceList();
    static InvoiceListPage* invoiceFilialList();

    InvoiceListBase* controller() const { return controller_; }
    DataTable* table() const { return table_; }
    QLabel* totalLabel() const { return total_; }
    QPushButton* exportButton() const { return export_; }

    // Opens the filter sheet over the page.
    void openFilter();

private:
    explicit InvoiceListPage(QWidget* body);

    void build(InvoiceListBase* controller, DocumentTableModel* model);
    void redraw();
    void tapped(const QModelIndex& index);

    QPointer<InvoiceListBase> controller_;
    QPointer<InvoiceListController> providers_;
    QPointer<InvoiceFilialListController> filials_;
    QWidget* body_;
    DataTable* table_ = nullptr;
    DocumentTableModel* model_ = nullptr;
    QLabel* total_ = nullptr;
    QPushButton* export_ = nullptr;
};
