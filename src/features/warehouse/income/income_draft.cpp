/*
 * Keeps the rows of an income and rewrites the whole list into a draft store box after each
 * change. Access goes through rows_, which points to the draft's own list or to a shared one.
 * Totals, listed amounts and invoice lines are computed from the rows on each call, so there is no
 * second copy to keep in step.
 */
#include "features/warehouse/income/income_draft.h"

#include "repository/draft_store.h"
#include "repository/json/json_read_error.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString boxName = QStringLiteral("incomeData");

} // namespace

void IncomeDraft::setDirectory(const QString& directory)
{
    setDraftDirectory(directory);
}

// Without a shared list rows_ points into this same object, so the draft has to stay where it was
// built.
IncomeDraft::IncomeDraft(QString key, QList<PendingIncomeRow>* rows) : key_(std::move(key)), rows_(rows ? rows : &own_)
{
    if (rows) {
        return;
    }
    Box box = draftStore().open(boxName);
    // A missing key reads as "[]", and text that is not valid JSON yields an empty array, so both
    // start an empty list.
    const QJsonArray stored = QJsonDocument::fromJson(box.get(key_, QStringLiteral("[]")).toUtf8()).array();
    for (const QJsonValue& element : stored) {
        try {
            own_.append(PendingIncomeRow::fromJson(element.toObject()));
        } catch (const JsonReadError& error) {
            // One bad row is skipped and the others are kept; the next store() writes the list
            // without it.
            qWarning().noquote() << "income draft" << key_ << "has an unreadable row:" << error.what();
        }
    }
}

PendingIncomeRow IncomeDraft::row(const Product& product, double amount, const QJsonValue& price,
                                  std::optional<int> type)
{
    PendingIncomeRow row;
    row.product = product;
    row.members.insert(QStringLiteral("amount"), amount);
    row.members.insert(QStringLiteral("price"), price);
    if (type) {
        row.members.insert(QStringLiteral("type"), *type);
    }
    return row;
}

double IncomeDraft::amountOf(const PendingIncomeRow& row)
{
    return row.members.value(QStringLiteral("amount")).toDouble();
}

QJsonValue IncomeDraft::priceOf(const PendingIncomeRow& row)
{
    return row.members.value(QStringLiteral("price"));
}

void IncomeDraft::add(const PendingIncomeRow& row)
{
    rows_->append(row);
    store();
}

void IncomeDraft::removeAt(int index)
{
    // An index outside the list changes nothing and writes nothing.
    if (index < 0 || index >= rows_->size()) {
        return;
    }
    rows_->removeAt(index);
    store();
}

void IncomeDraft::clear()
{
    rows_->clear();
    store();
}

double IncomeDraft::total() const
{
    double total = 0;
    for (const PendingIncomeRow& row : *rows_) {
        // Rows of 2 × 500 and 1.5 × 1000 give 2500. A price that is not a number counts as 0.
        total += amountOf(row) * priceOf(row).toDouble();
    }
    return total;
}

double IncomeDraft::listedAmount(int productId, int type) const
{
    double listed = 0;
    for (const PendingIncomeRow& row : *rows_) {
        // A row without its own type counts under its product's type. If product 7 has rows of 2
        // and 3 with type 1 and a row of 4 with type 2, asking for type 1 gives 5.
        const int rowType = row.members.value(QStringLiteral("type")).toInt(row.product.type);
        if (row.product.id == productId && rowType == type) {
            listed += amountOf(row);
        }
    }
    return listed;
}

QList<InvoiceLine> IncomeDraft::lines() const
{
    QList<InvoiceLine> lines;
    for (const PendingIncomeRow& row : *rows_) {
        InvoiceLine line;
        line.product = row.product;
        line.amount = amountOf(row);
        line.price = priceOf(row).toDouble();
        line.type = row.members.value(QStringLiteral("type")).toInt(row.product.type);
        lines.append(line);
    }
    return lines;
}

void IncomeDraft::store() const
{
    QJsonArray array;
    for (const PendingIncomeRow& row : *rows_) {
        array.append(row.toJson());
    }
    Box box = draftStore().open(boxName);
    // A failed write is only logged; the rows stay in memory and the next change tries again.
    if (!box.put(key_, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)))) {
        qWarning().noquote() << "income draft" << key_ << "could not be written to" << box.path();
    }
}
