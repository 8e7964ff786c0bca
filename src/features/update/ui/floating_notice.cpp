/*
 * Puts a label near the bottom of a window and removes it after kShownMs. Callers go through the
 * static show(), which detaches the notice already there, creates the new one as a direct child of
 * the window and places it. An event filter on the window calls place() again on each resize.
 */
#include "features/update/ui/floating_notice.h"

#include <QEvent>
#include <QTimer>

FloatingNotice::FloatingNotice(QWidget* window, const QString& message) : QLabel(message, window)
{
    setObjectName(QStringLiteral("floatingNotice"));
    setAttribute(Qt::WA_StyledBackground, true);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    window->installEventFilter(this);
    QTimer::singleShot(kShownMs, this, &QObject::deleteLater);
}

FloatingNotice* FloatingNotice::current(QWidget* inside)
{
    QWidget* window = inside ? inside->window() : nullptr;
    return window ? window->findChild<FloatingNotice*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

FloatingNotice* FloatingNotice::show(QWidget* inside, const QString& message)
{
    if (!inside) {
        return nullptr;
    }
    if (FloatingNotice* older = current(inside)) {
        // deleteLater() acts only back in the event loop; detaching first takes the older notice
        // off the window at once, so current() no longer finds it.
        older->setParent(nullptr);
        older->deleteLater();
    }
    auto* notice = new FloatingNotice(inside->window(), message);
    notice->place();
    // Qualified because the static show() hides the one inherited from QWidget.
    notice->QLabel::show();
    notice->raise();
    return notice;
}

void FloatingNotice::place()
{
    const QWidget* window = parentWidget();
    if (!window) {
        return;
    }
    // A window 500 wide gives 500 - 48 = 452, one 1000 wide stops at 640, and a very narrow one
    // still gets 120.
    const int width = std::min(window->width() - 2 * kBottomMargin, 640);
    setFixedWidth(std::max(width, 120));
    adjustSize();
    move((window->width() - this->width()) / 2, window->height() - height() - kBottomMargin);
}

bool FloatingNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QLabel::eventFilter(watched, event);
}
