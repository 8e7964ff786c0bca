#pragma once

#include <QPointer>
#include <QWidget>

class CustomAppbar;
class CustomDrawer;
#include "features/home/home_controller.h"
class Navigator;

// The frame of every working page: the app bar on top, the page's content in a vertically
// scrolling area, an optional floating action button, and the drawer over it all when opened.
// The frame is the page: it registers the shared HomeController with itself as the scope.
class MainLayout : public QWidget {
    Q_OBJECT
public:
    explicit MainLayout(QWidget* content, QWidget* floatingButton = nullptr, QWidget* parent = nullptr);

    HomeController* home() const { return home_; }
    bool isDrawerOpen() const;
    void openDrawer();
    void closeDrawer();

    // The system "back": closes an open drawer first, else leaves the page.
    void backAction();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placeOverlays();

    QPointer<HomeController> home_;
    Navigator* navigator_;
    QWidget* floatingButton_;
    QWidget* backdrop_;
    CustomDrawer* drawer_;
    bool ownsHome_ = false;
    bool readySent_ = false;
};
