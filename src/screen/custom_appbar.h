#pragma once

#include <QPointer>
#include <QWidget>

#include "features/home/home_controller.h"
class Navigator;
class QLabel;

// The bar on top of every working page: drawer, back, title, help, sign-out, full screen, close.
class CustomAppbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    CustomAppbar(HomeController* home, Navigator* navigator, QWidget* parent = nullptr);

signals:
    void drawerRequested();

private:
    void refresh();
    void goBack();
    void signOut();
    void toggleFullScreen();

    QPointer<HomeController> home_;
    Navigator* navigator_;
    QLabel* title_;
};
