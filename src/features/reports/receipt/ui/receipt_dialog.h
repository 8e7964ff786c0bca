#pragma once

#include "repository/models/report/orders.h"

#include <QImage>
#include <QWidget>

// The receipt of an order as a picture in a dialog titled "Счет": the picture at its natural
// width, scrolling vertically, so a long receipt is never squashed.
class ReceiptDialog : public QWidget {
    Q_OBJECT
public:
    // showReciept: renders the receipt and, once it is there, shows the dialog over parent's
    // window. Nothing shows when it cannot be rendered (a notice says so).
    static void showReciept(QWidget* parent, const Orders& order);

    explicit ReceiptDialog(const QImage& picture, QWidget* parent = nullptr);

    // The rendered page less the grey page background under the receipt.
    static QImage trimmed(const QImage& page);

    static constexpr int contentWidth = 600;
};
