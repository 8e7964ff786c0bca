#pragma once

#include "repository/models/action/pending_income_row.h"

#include <QList>
#include <QWidget>

class QGridLayout;
class QLabel;

// The rows of an income being typed: a bold header ("name", "amount" and, with prices, "price"),
// one line per row (the name, the amount with its unit, the price and a remove button) and, with
// a sum, a footer with the total. Widths 7 : 2 : 2 : 1.
class IncomeRowsView : public QWidget {
    Q_OBJECT
public:
    IncomeRowsView(bool withPrice, bool withSum, QWidget* parent = nullptr);

    void setRows(const QList<PendingIncomeRow>& rows, double total);
    QLabel* totalLabel() const { return total_; }
    int lineCount() const { return lines_; }

signals:
    void removeRequested(int index);

private:
    bool withPrice_;
    QGridLayout* grid_;
    QWidget* body_;
    QLabel* total_ = nullptr;
    int lines_ = 0;
};
