#pragma once

#include "features/warehouse/income/amount_rules.h"
#include "repository/models/action/storage.h"
#include "repository/models/catalog/product.h"

#include <QWidget>

class NumberInput;
class QLabel;

// The amount dialogs of the income pages. Each closes with its value (DialogFrame::close) when
// "income" is pressed (or Enter typed in its last field) and the text is accepted; a refused
// text keeps it open.

// Amount and price of a product received: closes with {"amount": double, "price": integer}.
class ProductAmountPrice : public QWidget {
    Q_OBJECT
public:
    explicit ProductAmountPrice(const Product& product, QWidget* parent = nullptr);

    NumberInput* amount() const { return amount_; }
    NumberInput* price() const { return price_; }
    void confirm();

private:
    NumberInput* amount_;
    NumberInput* price_;
};

// Amount of a stuff made: closes with the amount.
class StuffAmount : public QWidget {
    Q_OBJECT
public:
    explicit StuffAmount(const Product& stuff, QWidget* parent = nullptr);

    NumberInput* amount() const { return amount_; }
    void confirm();

private:
    NumberInput* amount_;
};

// Amount of a storage row moved to a branch, up to its balance: closes with the amount.
class ProductAmount : public QWidget {
    Q_OBJECT
public:
    ProductAmount(const Storage& row, double balance, QWidget* parent = nullptr);

    NumberInput* amount() const { return amount_; }
    QLabel* overBalance() const { return over_; }
    void confirm();

private:
    TransferAmountCheck check_;
    NumberInput* amount_;
    QLabel* over_;
};
