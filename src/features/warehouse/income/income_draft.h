#pragma once

#include "repository/invoice_line.h"
#include "repository/models/action/pending_income_row.h"

#include <QList>
#include <QString>

#include <optional>

// The rows of an income being typed, written to the "incomeData" box after every change, so
// that a program killed mid-typing comes back with them. The provider income works on the
// program's shared list (read at start-up); the other pages keep their own and read it back
// when they open.
//
// A row is {"product", "amount", "price"} and, where the page has one, "type".
class IncomeDraft {
public:
    // rows: the shared list to work on, or none for a list of the draft's own, read from the box.
    IncomeDraft(QString key, QList<PendingIncomeRow>* rows = nullptr);

    static PendingIncomeRow row(const Product& product, double amount, const QJsonValue& price,
                                std::optional<int> type = std::nullopt);
    static double amountOf(const PendingIncomeRow& row);
    static QJsonValue priceOf(const PendingIncomeRow& row);

    const QList<PendingIncomeRow>& rows() const { return *rows_; }
    bool isEmpty() const { return rows_->isEmpty(); }

    void add(const PendingIncomeRow& row);
    void removeAt(int index);
    // Forgets the rows, on disk too (after a send, or when the page is left).
    void clear();

    // The sum of amount × price over the rows, in list order.
    double total() const;
    // What amount of this product the rows hold already.
    double listedAmount(int productId, int type) const;
    // The rows as invoice lines; a row without "type" takes its product's own type.
    QList<InvoiceLine> lines() const;

    // The box's folder; the documents folder by default (tests point it elsewhere).
    static void setDirectory(const QString& directory);

private:
    void store() const;

    QString key_;
    QList<PendingIncomeRow> own_;
    QList<PendingIncomeRow>* rows_;
};
