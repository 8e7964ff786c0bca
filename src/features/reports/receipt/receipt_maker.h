#pragma once

#include "repository/models/report/orders.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>

class HtmlRenderer;
class LoadingController;

// showReciept: the receipt of an order as a picture. The document is built here and rendered
// by the HTML renderer registered with the services (the machine's headless browser when none
// is); a receipt that cannot be rendered is said in a notice, never passed over in silence.
class ReceiptMaker : public QObject {
    Q_OBJECT
public:
    explicit ReceiptMaker(QObject* parent = nullptr);
    ~ReceiptMaker() override;

    // show runs once with the PNG picture, unless rendering failed or this object went first.
    void showReciept(const Orders& order, std::function<void(const QByteArray& png)> show);

    // The browser's window: the receipt's width and room enough for its lines; the screen
    // trims the page below the receipt.
    static QSize viewportFor(const Orders& order);

private:
    QPointer<HtmlRenderer> renderer_;
    std::unique_ptr<HtmlRenderer> ownRenderer_;
    QPointer<LoadingController> loading_;
};
