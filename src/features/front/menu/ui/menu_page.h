#pragma once

#include "features/front/menu/menu_controller.h"
#include "screen/main_layout.h"

#include <QList>
#include <QPointer>

class DropdownInput;
class FilialFilter;
class FrontTile;
class QHBoxLayout;
class QPushButton;
class QToolButton;
class Router;
class TileWrap;
class ToggleSwitch;

// The menu of a branch: the branch dropdown with its clear button; with a branch chosen, its
// categories as tabs and its entries as tiles after the "add" tile. Building it registers a fresh
// MenuController for as long as the page lives.
class MenuPage : public MainLayout {
    Q_OBJECT
public:
    explicit MenuPage(QWidget* parent = nullptr);

    MenuController* controller() const { return controller_; }
    DropdownInput* filialInput() const;
    QToolButton* clearButton() const;
    // The category tabs, the tile that adds and the entries' tiles as shown now.
    QList<QPushButton*> tabs() const { return tabs_; }
    FrontTile* addTile() const { return addTile_; }
    QList<FrontTile*> tiles() const { return tiles_; }

private:
    MenuPage(QWidget* body, QWidget* parent);
    void redraw();
    void rebuild();
    // What the tabs and tiles show, to tell whether they must be built again.
    QString shownKey() const;

    QPointer<MenuController> controller_;
    FilialFilter* filter_;
    QWidget* branchView_;
    QHBoxLayout* tabRow_;
    TileWrap* wrap_;
    QList<QPushButton*> tabs_;
    FrontTile* addTile_ = nullptr;
    QList<FrontTile*> tiles_;
    QList<ToggleSwitch*> switches_;
    QString shown_;
};

void registerMenuPages(Router& router);
