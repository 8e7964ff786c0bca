#pragma once

#include "features/base/base_utils.h"
#include "repository/models/action/invoice.h"
#include "repository/models/action/invoice_filial.h"

#include <QString>

#include <optional>
#include <utility>

// Whether the signed-in user may accept or decline invoices: warehouse managers, administrators
// and owners.
bool mayDecideInvoices();

// One provider invoice: its items, the branch it may be accepted into, and the decision.
class InvoiceViewController : public BaseUtils {
    Q_OBJECT
public:
    explicit InvoiceViewController(int invoiceId, QObject* parent = nullptr);

    void onInit() override;
    void onReady() override;

    int invoiceId() const { return invoiceId_; }
    const std::optional<Invoice>& invoice() const { return invoice_; }
    // The branch chip chosen, 0 for none (the main storage).
    int filialId() const { return filialId_; }
    void chooseFilial(int id);

    // Whether the view offers the decision: the invoice is undecided and the user may decide.
    bool decisionOpen() const;

    void loadInvoice();
    // Accepts (1) or declines (0) the invoice, into the chosen branch when there is one; then
    // reloads it.
    void invoicePaid(int accept);

    // Whether the view offers its lines' labels: the invoice was accepted into stock.
    bool labelsOpen() const;
    // Prints each line's barcode label (copies = the amount for goods sold by the piece, one for
    // weighed goods) and gives how many jobs went out; says so without a label template, and
    // afterwards what did not print. While printing, labelProgress() says how far it got.
    int printLabels();
    std::optional<std::pair<int, int>> labelProgress() const { return labelProgress_; }

private:
    int invoiceId_;
    std::optional<Invoice> invoice_;
    std::optional<std::pair<int, int>> labelProgress_;
    int filialId_ = 0;
};

// One transfer to a branch and its decision.
class InvoiceFilialViewController : public BaseUtils {
    Q_OBJECT
public:
    explicit InvoiceFilialViewController(int invoiceId, QObject* parent = nullptr);

    // Sets the title and loads the transfer at once.
    void onInit() override;

    int invoiceId() const { return invoiceId_; }
    const std::optional<InvoiceFilial>& invoice() const { return invoice_; }
    bool decisionOpen() const;

    void loadInvoice();
    void invoiceAccept(int accept);

private:
    int invoiceId_;
    std::optional<InvoiceFilial> invoice_;
};
