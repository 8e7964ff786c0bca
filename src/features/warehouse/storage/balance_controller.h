#pragma once

#include "features/base/base_utils.h"
#include "repository/models/action/storage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the main storage's and a branch's balance pages share: the rows as loaded and as shown,
// the search over the products' names, the selected row and its "must be" level.
//
// The selection is the record's id, so a search that hides the selected row keeps it and the
// level button still edits that record. A branch's rows are held in the main storage's record
// (without a price): the pages draw both alike.
class BalanceController : public BaseUtils {
    Q_OBJECT
public:
    using BaseUtils::BaseUtils;

    const QList<Storage>& shownList() const { return shownList_; }
    const QList<Storage>& fullList() const { return fullList_; }
    std::optional<int> selectedId() const { return selectedId_; }
    // The selected row's place in the shown list, or none while it is hidden or nothing is selected.
    std::optional<int> selectedRow() const;

    void searchProducts(const QString& text);
    // Selects the shown row; the selected one again clears the selection.
    void selected(int row);
    void clearData();

    // Only the rows below their level (a toggle of the pages); applies with the search text.
    bool belowOnly() const { return belowOnly_; }
    void setBelowOnly(bool belowOnly);

    // The shown rows to a workbook, written off the event loop under the spinner; `done` hears
    // whether it was written. The path is the documents folder's "storage.xlsx" by default.
    void exportExcel(std::function<void(bool written)> done = {}, const QString& path = {});

    // The selected record, for the level dialog; says "select product" and gives none without one.
    std::optional<Storage> selectedForEdit();
    // Stores the selected record's level; the rows show it once the server said it took it.
    void saveDefault(double amount);

protected:
    // The rows of an answer with the names a search compares, lowered once, where the answer is read.
    struct Loaded {
        QList<Storage> rows;
        QStringList keys;
    };
    static Loaded prepare(QList<Storage> rows, const QString& language);

    void setRows(Loaded loaded);
    // The operation that stores one record's level; `done` hears whether the answer says it did.
    // A failure the interceptor handled runs nothing (it took the spinner down itself).
    virtual void sendDefault(int id, double amount, std::function<void(bool stored)> done) = 0;

private:
    void applyFilter();

    QList<Storage> fullList_;
    QStringList keys_;
    QList<Storage> shownList_;
    QString searchText_;
    bool belowOnly_ = false;
    std::optional<int> selectedId_;
};

// The product's name in the interface language, empty for a row without a product.
QString balanceName(const Storage& row);
QString balanceUnit(const Storage& row);
