#pragma once

#include <QWidget>

class QSpinBox;
class ProductsController;

// How many labels to print: a whole number from 1 with its step buttons, and "print", which
// sends the label job and closes the dialog.
class CopiesDialog : public QWidget {
    Q_OBJECT
public:
    // The dialog's width.
    static constexpr int kWidth = 250;

    explicit CopiesDialog(ProductsController* controller, QWidget* parent = nullptr);

    QSpinBox* copies() const { return copies_; }

private:
    QSpinBox* copies_;
};
