/*
 * Covers the parent window with a child widget that swallows input. The constructor leaves it
 * hidden and starts watching the window; showOverlay sizes, fills, raises and focuses it, and
 * hideOverlay gives the focus back. A resize of the window arrives in eventFilter, and the resize
 * event that follows from it runs layoutContent again.
 */
#include "components/custom_block/window_overlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

WindowOverlay::WindowOverlay(QWidget* inside) : QWidget(inside ? inside->window() : nullptr)
{
    setAttribute(Qt::WA_StyledBackground);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    if (parentWidget()) {
        parentWidget()->installEventFilter(this);
    }
}

void WindowOverlay::showOverlay()
{
    // Stored only on the way from hidden to shown: a repeated call would otherwise remember a
    // widget inside the overlay.
    if (!isVisible()) {
        focusBefore_ = QApplication::focusWidget();
    }
    if (parentWidget()) {
        setGeometry(parentWidget()->rect());
    }
    // An unchanged size brings no resize event, so the content is laid out here as well.
    layoutContent();
    raise();
    show();
    if (!isAncestorOf(QApplication::focusWidget())) {
        setFocus(Qt::OtherFocusReason);
    }
}

void WindowOverlay::hideOverlay()
{
    if (!isVisible()) {
        return;
    }
    // Read before hide(), which takes the focus away from the widgets it hides.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget()) || hasFocus();
    hide();
    // focusBefore_ becomes null when its widget is destroyed while the overlay is up.
    if (hadFocus && focusBefore_) {
        focusBefore_->setFocus(Qt::OtherFocusReason);
    }
}

bool WindowOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void WindowOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void WindowOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // With the default empty contentRect() every left press counts as outside.
    if (event->button() == Qt::LeftButton && !contentRect().contains(event->position().toPoint())) {
        dismissRequested();
    }
}

void WindowOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void WindowOverlay::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}

void WindowOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void WindowOverlay::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Escape) {
        dismissRequested();
    }
}

bool WindowOverlay::focusNextPrevChild(bool next)
{
    // Walks the window's focus chain from the focused widget, skipping what lies outside the
    // overlay. The starting widget is tested last, so a lone field keeps the focus; without any
    // usable field the overlay takes it. Returning true tells Qt that the move is done.
    QWidget* current = QApplication::focusWidget();
    if (!current || !isAncestorOf(current)) {
        current = this;
    }
    QWidget* candidate = current;
    do {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (candidate != this && isAncestorOf(candidate) && candidate->isVisible() && candidate->isEnabled() &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (candidate != current && candidate);
    setFocus(Qt::OtherFocusReason);
    return true;
}
