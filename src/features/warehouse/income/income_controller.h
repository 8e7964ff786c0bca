#pragma once

#include "features/base/base_utils.h"
#include "features/warehouse/income/income_draft.h"

#include <QString>

class IncomeDialogs;

// What the three income pages share: the rows being typed (a crash-safe draft), their total,
// removing a row, the dialogs the page lends, and leaving for the document that was made.
class IncomeController : public BaseUtils {
    Q_OBJECT
public:
    IncomeController(QString draftKey, QList<PendingIncomeRow>* sharedRows, QObject* parent = nullptr);

    const QList<PendingIncomeRow>& rows() const { return draft_.rows(); }
    double total() const { return total_; }

    // The page lends its dialogs while it lives; none means nothing is opened.
    void setDialogs(IncomeDialogs* dialogs) { dialogs_ = dialogs; }

    void addProducts(const PendingIncomeRow& row);
    // Removes the row at that place of the list, then recomputes the total.
    void removeProducts(int index);
    virtual void calculate();
    virtual void send() = 0;

protected:
    IncomeDraft& draft() { return draft_; }
    const IncomeDraft& draft() const { return draft_; }
    IncomeDialogs* dialogs() const { return dialogs_; }
    // The rows went into a document: the draft is emptied and the page replaced by the document's.
    void sent(const QString& route);

    double total_ = 0;

private:
    IncomeDraft draft_;
    IncomeDialogs* dialogs_ = nullptr;
};
