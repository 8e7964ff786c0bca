#pragma once

#include "features/warehouse/ui/document_page.h"

#include <QPointer>

class BaseUtils;
#include "features/warehouse/invoice/invoice_view_controllers.h"
class QLabel;
class QVBoxLayout;

// One invoice: its label rows, its items, the total, the decision's icon in the top right corner
// and, while it waits for a decision the user may take, the floating accept button (and for a
// provider invoice the branch chips it may be accepted into). InvoiceView shows a provider
// invoice with its items' attributes; InvoiceFilialView a transfer to a branch.
class InvoiceViewPage : public DocumentPage {
    Q_OBJECT
public:
    static InvoiceViewPage* invoiceView(int invoiceId);
    static InvoiceViewPage* invoiceFilialView(int invoiceId);

    InvoiceViewController* providerController() const { return provider_; }
    InvoiceFilialViewController* filialController() const { return filial_; }
    QLabel* acceptanceIcon() const { return icon_; }

    // Asks for the decision and sends it.
    void decide();

private:
    explicit InvoiceViewPage(QWidget* body);

    void connectTo(BaseUtils* controller);
    void redraw();
    void addLabelRow(const QString& label, const QString& value);
    void addItemsHeader(bool withPrice);
    void addChips();

    QPointer<InvoiceViewController> provider_;
    QPointer<InvoiceFilialViewController> filial_;
    QWidget* body_;
    QVBoxLayout* column_ = nullptr;
    QWidget* content_ = nullptr;
    QLabel* icon_ = nullptr;
};
