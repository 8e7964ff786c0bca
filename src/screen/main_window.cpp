/*
 * Sets up the frameless window around the page stack and watches the application's events for as
 * long as it lives. The filter sits on the application because a press goes to the widget under
 * the mouse, not to this window. It only observes, and the press then takes its usual way.
 */
#include "screen/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_StyledBackground, true);
    resize(1024, 768);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* target = static_cast<QWidget*>(watched);
        QWidget* focused = QApplication::focusWidget();
        // A click on something that does not take the focus itself (a label, the background)
        // leaves no input focused.
        if (focused && target->window() == this && !(target->focusPolicy() & Qt::ClickFocus)) {
            focused->clearFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // On a free area of 1920 by 1040 at the origin, the centres 959, 519 and 511, 383 put the
    // window at 448, 136.
    move(available.center() - rect().center());
}
