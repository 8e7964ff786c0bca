#pragma once

#include "features/front/tables/tables_controller.h"
#include "screen/main_layout.h"

#include <QList>
#include <QPointer>

class DropdownInput;
class FilialFilter;
class FrontTile;
class QToolButton;
class Router;
class TileWrap;

// The tables of the branches as tiles after the "add" tile, filtered by the branch dropdown; a tap
// on a table edits it in a dialog, its cross deletes it. Building it registers a fresh
// TablesController for as long as the page lives.
class TablesPage : public MainLayout {
    Q_OBJECT
public:
    explicit TablesPage(QWidget* parent = nullptr);

    TablesController* controller() const { return controller_; }
    DropdownInput* filialInput() const;
    QToolButton* clearButton() const;
    FrontTile* addTile() const { return addTile_; }
    QList<FrontTile*> tiles() const { return tiles_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TablesPage(QWidget* body, QWidget* parent);
    void redraw();

    QPointer<TablesController> controller_;
    FilialFilter* filter_;
    TileWrap* wrap_;
    FrontTile* addTile_ = nullptr;
    QList<FrontTile*> tiles_;
    QString shown_;
    bool readySent_ = false;
};

// The create or edit dialog of a table: the tables' form with cancel and save.
class TableDialog : public QWidget {
    Q_OBJECT
public:
    // Opens it over the window of parent; a press outside does not close it.
    static void open(QWidget* parent, TablesController* controller, bool editing);

    TableDialog(TablesController* controller, bool editing, QWidget* parent = nullptr);

private:
    QPointer<TablesController> controller_;
};

void registerTablesPages(Router& router);
