/*
 * Shows a message over a window for a limited time. The timer starts in the constructor, so the
 * time counts from creation and not from the moment the notice is shown. Both the timer and an
 * outside caller end it through dismiss.
 */
#include "components/loading/error_notice.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The box never takes more than this share of the window's width, so long texts wrap.
constexpr double widthShare = 0.5;
constexpr int narrowestBox = 260;
} // namespace

ErrorNotice::ErrorNotice(QWidget* inside, const QString& message, std::chrono::milliseconds shownFor)
    : WindowOverlay(inside), box_(new QFrame(this)), text_(new QLabel(message, box_)), closeTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("noticeOverlay"));
    box_->setObjectName(QStringLiteral("noticeBox"));
    text_->setObjectName(QStringLiteral("noticeText"));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    // Without this, a message containing markup could be drawn as rich text.
    text_->setTextFormat(Qt::PlainText);

    auto* icon = new QLabel(box_);
    icon->setObjectName(QStringLiteral("noticeIcon"));
    icon->setPixmap(
        TintedIcon::pixmap(QStringLiteral("cross"), Theme::color(Theme::background), QSize(iconSize, iconSize)));
    icon->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(box_);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(text_);

    closeTimer_->setSingleShot(true);
    closeTimer_->setInterval(shownFor);
    connect(closeTimer_, &QTimer::timeout, this, &ErrorNotice::dismiss);
    closeTimer_->start();
}

QString ErrorNotice::message() const
{
    return text_->text();
}

void ErrorNotice::dismiss()
{
    closeTimer_->stop();
    hideOverlay();
    // dismiss also runs as a slot of the timer this notice owns, so the deletion waits until
    // control is back in the event loop.
    deleteLater();
}

void ErrorNotice::layoutContent()
{
    // Half the width, but at least 260 and no more than there is: 1000 gives 500, 400 gives 260
    // and 200 gives 200.
    const int width = qMin(this->width(), qMax(narrowestBox, int(this->width() * widthShare)));
    box_->setFixedWidth(width);
    // The text wraps, so the height is asked for at the chosen width; the size hint serves when
    // the layout reports no height for it.
    const int height = box_->heightForWidth(width) > 0 ? box_->heightForWidth(width) : box_->sizeHint().height();
    QRect area(0, 0, width, height);
    area.moveCenter(rect().center());
    box_->setGeometry(area);
}
