#pragma once

#include "features/catalog/catalog_controller.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QTableView;
class SearchSheetModel;
class TextInput;
struct CatalogMember;

// A column of a search sheet: its text for a record and its share of the width.
struct SearchColumn {
    std::function<QString(const CatalogRecord&)> text;
    int stretch = 1;
    // Lines a long text may take.
    int lines = 1;
};

// A picker over a catalog member's list, shown in a bottom sheet: a search input that filters on
// every edit and the member's shown list in alternating shades; a tap closes the sheet with the
// record. It shares the member's controller when a page registered it (and with it the list and
// the search), else registers one of its own for as long as it is open.
class SearchSheet : public QWidget {
    Q_OBJECT
public:
    // Opens the sheet over the window of parent; picked gets the tapped record, and nothing runs
    // when the sheet closes otherwise or context is gone.
    static void open(QWidget* parent, SearchSheet* sheet, QObject* context,
                     std::function<void(const CatalogRecord&)> picked);

    ~SearchSheet() override;

    CatalogController* controller() const { return controller_; }
    TextInput* searchInput() const { return search_; }
    QTableView* list() const { return list_; }

    // Taps the row as the user would.
    void tap(int row);

signals:
    void tapped(const CatalogRecord& record);

protected:
    SearchSheet(const CatalogMember& member, const QString& hint, const QString& fieldName,
                QList<SearchColumn> columns, QWidget* parent = nullptr);

    // The row of the search input, for what a sheet puts beside it.
    QHBoxLayout* searchRow() const { return searchRow_; }

    void resizeEvent(QResizeEvent* event) override;

private:
    void fitColumns();
    static QString currentTitle();

    // Before the controller: registering it sets this, and a later initialiser would undo that.
    bool ownsController_ = false;
    // The app bar's title before a controller of the sheet's own set its list title there; given
    // back when the sheet goes, so that the page under it keeps its name.
    QString pageTitle_ = currentTitle();
    QPointer<CatalogController> controller_;
    QList<SearchColumn> columns_;
    TextInput* search_;
    QHBoxLayout* searchRow_;
    QTableView* list_;
    SearchSheetModel* model_;
};

// The balance of a product's storage record through formattedNumber: its amount less its default
// amount; empty without a record.
QString storageBalance(const CatalogRecord& product);
