#pragma once

#include "screen/main_layout.h"

#include <QPointer>

#include "features/catalog/catalog_controller.h"
class CatalogTableModel;
class DataTable;
class FloatingActionMenu;
struct CatalogMember;
class TextInput;
class QToolButton;

// The list page of any catalog member: the search input, the table of the shown list and the
// floating menu with "delete", "edit" and "add". Building it registers the member's controller
// (unless one is registered), which then lives as long as this page.
class CatalogListPage : public MainLayout {
    Q_OBJECT
public:
    explicit CatalogListPage(const CatalogMember& member, QWidget* parent = nullptr);

    CatalogController* controller() const { return controller_; }
    TextInput* searchInput() const { return search_; }
    // The button that runs the search, for members that search by button; else nullptr.
    QToolButton* searchButton() const { return searchButton_; }
    DataTable* table() const { return table_; }
    FloatingActionMenu* menu() const { return menu_; }

    // How much shorter than the window the table is.
    static constexpr int kTableWindowLess = 150;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CatalogListPage(const CatalogMember& member, QWidget* body, QWidget* parent);
    void redraw();

    QPointer<CatalogController> controller_;
    bool ownsController_ = false;
    bool readySent_ = false;
    TextInput* search_ = nullptr;
    QToolButton* searchButton_ = nullptr;
    DataTable* table_ = nullptr;
    CatalogTableModel* model_ = nullptr;
    FloatingActionMenu* menu_ = nullptr;
};
