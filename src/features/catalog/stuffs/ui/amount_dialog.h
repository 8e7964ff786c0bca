#pragma once

#include "repository/models/catalog/product.h"

#include <QWidget>

class NumberInput;
class StuffsController;

// "set amount" for one component of the recipe: the amount text and "save", which gives the
// component that amount and closes the dialog; an amount that is not a number keeps it open.
class AmountDialog : public QWidget {
    Q_OBJECT
public:
    AmountDialog(StuffsController* controller, Product component, QWidget* parent = nullptr);

    NumberInput* amount() const { return amount_; }

private:
    NumberInput* amount_;
};
