/*
 * Keeps a full list of balances and derives the shown list from it by search text and the
 * below-level toggle. Rows come in through prepare and setRows, and each change of a filter runs
 * applyFilter, which rebuilds the shown list and notifies the pages. Saving a level goes through
 * the subclass's sendDefault and changes the local rows only after a positive answer. The export
 * works on a copy of the shown rows in a worker thread.
 */
#include "features/warehouse/storage/balance_controller.h"

#include "config/globals.h"
#include "features/catalog/products/product_texts.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/storage/balance_spreadsheet.h"
#include "utils/translations.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

QString balanceName(const Storage& row)
{
    return row.product ? interfaceName(*row.product) : QString();
}

QString balanceUnit(const Storage& row)
{
    return row.product ? unitName(*row.product) : QString();
}

BalanceController::Loaded BalanceController::prepare(QList<Storage> rows, const QString& language)
{
    // Uses nothing but its arguments, so it needs no controller instance and can run apart from
    // one.
    const QString key = QStringLiteral("name_") + language;
    Loaded loaded;
    loaded.keys.reserve(rows.size());
    for (const Storage& row : rows) {
        // A row without a product still gets an empty key, because keys and rows are matched by
        // index.
        loaded.keys.append(row.product ? row.product->getProp(key).value_or(QString()).toLower() : QString());
    }
    loaded.rows = std::move(rows);
    return loaded;
}

void BalanceController::setRows(Loaded loaded)
{
    // Rows and keys must be replaced together. The search text, toggle and selection stay, so new
    // rows appear already filtered.
    fullList_ = std::move(loaded.rows);
    keys_ = std::move(loaded.keys);
    applyFilter();
}

std::optional<int> BalanceController::selectedRow() const
{
    if (!selectedId_) {
        return std::nullopt;
    }
    for (int row = 0; row < shownList_.size(); ++row) {
        if (shownList_.at(row).id == *selectedId_) {
            return row;
        }
    }
    return std::nullopt;
}

void BalanceController::searchProducts(const QString& text)
{
    searchText_ = text;
    applyFilter();
}

void BalanceController::setBelowOnly(bool belowOnly)
{
    belowOnly_ = belowOnly;
    applyFilter();
}

void BalanceController::applyFilter()
{
    const QString wanted = searchText_.toLower();
    if (wanted.isEmpty() && !belowOnly_) {
        shownList_ = fullList_;
    } else {
        shownList_.clear();
        for (qsizetype index = 0; index < fullList_.size(); ++index) {
            const Storage& row = fullList_.at(index);
            // Both conditions must hold. The level test is strict: 3 of 5 is shown, 5 of 5 is not.
            if ((wanted.isEmpty() || keys_.at(index).contains(wanted)) &&
                (!belowOnly_ || row.amount < row.defaultAmount)) {
                shownList_.append(row);
            }
        }
    }
    update();
}

void BalanceController::selected(int row)
{
    if (row < 0 || row >= shownList_.size()) {
        return;
    }
    const int id = shownList_.at(row).id;
    // Selecting row id 7 twice sets 7, then clears it.
    selectedId_ = selectedId_ == id ? std::nullopt : std::optional(id);
    update();
}

void BalanceController::clearData()
{
    selectedId_.reset();
    update();
}

std::optional<Storage> BalanceController::selectedForEdit()
{
    if (selectedId_) {
        // Searches the full list, since a filter may be hiding the selected row.
        for (const Storage& row : fullList_) {
            if (row.id == *selectedId_) {
                return row;
            }
        }
    }
    loading->showError(i18n::tr("select product"));
    return std::nullopt;
}

void BalanceController::saveDefault(double amount)
{
    if (!selectedId_) {
        return;
    }
    // Copied now because the selection can change before the answer arrives.
    const int id = *selectedId_;
    loading->showLoading();
    sendDefault(id, amount, [this, id, amount](bool stored) {
        loading->hideLoading();
        // The level shows only once it is stored: a refused one leaves the rows as they were.
        if (!stored) {
            return;
        }
        // The lists hold separate copies of each record, so both need the new level.
        for (QList<Storage>* rows : {&fullList_, &shownList_}) {
            for (Storage& row : *rows) {
                if (row.id == id) {
                    row.defaultAmount = amount;
                }
            }
        }
        // The new level can move a row out of the filter: amount 4 passes under level 5 but not
        // under level 3.
        if (belowOnly_) {
            applyFilter();
        }
        clearData();
    });
}

void BalanceController::exportExcel(std::function<void(bool)> done, const QString& path)
{
    loading->showLoading();
    auto* watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture so that even a very quick write is heard.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, done = std::move(done)] {
        loading->hideLoading();
        const bool written = watcher->result();
        watcher->deleteLater();
        if (!written) {
            loading->showError(i18n::tr("file is not saved"));
        }
        if (done) {
            done(written);
        }
    });
    // QtConcurrent::run copies its arguments, so filtering or reloading during the write doesn't
    // touch the exported rows.
    watcher->setFuture(QtConcurrent::run(writeBalanceSpreadsheet, path.isEmpty() ? balanceSpreadsheetPath() : path,
                                         shownList_, globals().lang));
}
