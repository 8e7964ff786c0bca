#include "screen/main_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStackedLayout>

MainWindow::MainWindow(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this))
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(1024, 768);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    stack_->setContentsMargins(0, 0, 0, 0);
}

void MainWindow::showPage(QWidget* page)
{
    QWidget* previous = stack_->currentWidget();
    stack_->addWidget(page);
    stack_->setCurrentWidget(page);
    if (previous) {
        stack_->removeWidget(previous);
        previous->deleteLater();
    }
}

QWidget* MainWindow::currentPage() const
{
    return stack_->currentWidget();
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    move(available.center() - rect().center());
}
