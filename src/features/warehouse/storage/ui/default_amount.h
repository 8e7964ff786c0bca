#pragma once

#include "repository/models/catalog/product.h"

#include <QWidget>

class NumberInput;

// "must be" for one balance: the product's name, the amount (the current level to start with)
// and "save", which closes the dialog with the amount; a text that is not a number keeps it open.
// `branch` tells which storage the record belongs to; the dialog itself does not send anything.
class DefaultAmount : public QWidget {
    Q_OBJECT
public:
    DefaultAmount(const std::optional<Product>& product, double defaultAmount, int storageId, bool branch,
                  QWidget* parent = nullptr);

    NumberInput* amount() const { return amount_; }
    void save();

private:
    NumberInput* amount_;
};
