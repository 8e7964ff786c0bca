/*
 * Shows a rendered receipt in a modal dialog. A ReceiptMaker delivers the PNG, which is decoded,
 * cut by trimmed to the receipt's own height and put into a scroll area by the constructor. The
 * dialog is built only after the picture has arrived.
 */
#include "features/reports/receipt/ui/receipt_dialog.h"

#include "components/custom_block/modal.h"
#include "features/reports/receipt/receipt_maker.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

void ReceiptDialog::showReciept(QWidget* parent, const Orders& order)
{
    auto* maker = new ReceiptMaker(parent);
    QPointer<QWidget> owner(parent);
    maker->showReciept(order, [owner, maker](const QByteArray& png) {
        // The callback runs inside the maker's own code, so the maker is deleted later from the
        // event loop and not at once.
        maker->deleteLater();
        QImage picture;
        if (!owner || !picture.loadFromData(png, "PNG")) {
            return;
        }
        auto* dialog = Modal::customDialog(owner, new ReceiptDialog(trimmed(picture)), 0.85, owner, [](const QVariant&) {});
        dialog->setBoxWidth(contentWidth + 48);
    });
}

// Scans up from the bottom row to the first one holding another colour. If that is row 999 of
// 1600, the copy is 1005 rows high: the receipt and five rows below it. A page of one colour keeps
// at most 6 rows; a null image comes back as it is, since it has no pixel to read.
QImage ReceiptDialog::trimmed(const QImage& page)
{
    if (page.isNull()) {
        return page;
    }
    // The page's own colour is that of its last row's first pixel; the receipt ends where the
    // rows stop being all of it.
    const QRgb background = page.pixel(0, page.height() - 1);
    int last = page.height() - 1;
    for (; last > 0; --last) {
        bool plain = true;
        for (int x = 0; x < page.width() && plain; ++x) {
            plain = page.pixel(x, last) == background;
        }
        if (!plain) {
            break;
        }
    }
    return page.copy(0, 0, page.width(), std::min(page.height(), last + 6));
}

ReceiptDialog::ReceiptDialog(const QImage& picture, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("receiptDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Счет"));
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(18);
    font.setBold(true);
    title->setFont(font);
    column->addWidget(title);

    auto* view = new QLabel;
    view->setObjectName(QStringLiteral("receiptPicture"));
    view->setPixmap(QPixmap::fromImage(picture));
    view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("receiptView"));
    scroll->setWidget(view);
    // The label grows to fill the view, so its alignment can centre the picture; the 600 pixels
    // are 24 more than the receipt's 576.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedWidth(contentWidth);
    column->addWidget(scroll, 1, Qt::AlignHCenter);
}
