/*
 * Declares the list page, which keeps its search box, table and action menu as members and reaches
 * the entries through the controller it shares with the board.
 */
#pragma once

#include "features/front/fast_access/fast_access_controller.h"
#include "screen/main_layout.h"

#include <QPointer>

class DataTable;
class FloatingActionMenu;
class TextInput;

// "/fastaccess": every branch's fast-access entries, searched on Enter; "edit" opens the board.
class FastAccessList : public MainLayout {
    Q_OBJECT
public:
    explicit FastAccessList(QWidget* parent = nullptr);

    // Null once the controller has been destroyed, as the QPointer follows its lifetime.
    FastAccessController* controller() const { return controller_; }
    TextInput* searchInput() const { return search_; }
    DataTable* table() const { return table_; }
    FloatingActionMenu* menu() const { return menu_; }

private:
    explicit FastAccessList(QWidget* body, QWidget* parent);

    QPointer<FastAccessController> controller_;
    TextInput* search_;
    DataTable* table_;
    FloatingActionMenu* menu_;
};
