#pragma once

#include "repository/models/action/invoice.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>

class MainButton;
class NumberInput;
class TextInput;
class QToolButton;

// The payment of a provider invoice: the sum (with a button that fills in the invoice's total)
// and a description. "save" closes it with {"sum": the sum, "desc": the description} once the sum
// reads as a number; otherwise it stays open.
class PaidSumModal : public QWidget {
    Q_OBJECT
public:
    explicit PaidSumModal(const Invoice& invoice, QWidget* parent = nullptr);

    // In a modal box 0.4 of the window high; paid runs only when it closed with a sum.
    static void open(QWidget* parent, const Invoice& invoice, QObject* context,
                     std::function<void(double sum, const QString& description)> paid);

    NumberInput* sumInput() const { return sum_; }
    QToolButton* wholeSumButton() const { return wholeSum_; }
    TextInput* descriptionInput() const { return description_; }
    MainButton* saveButton() const { return save_; }

private:
    NumberInput* sum_;
    QToolButton* wholeSum_;
    TextInput* description_;
    MainButton* save_;
};
