/*
 * Runs stock counts from the list of counts to the finished one. Opening a count resets the
 * counting state and starts two loads, balances and items; ready() turns true when both are in.
 * Changes to the lines pass through countedListChanged, which raises the revision, writes the
 * draft to disk and, with automatic synchronisation, sends the list. saveItems records the
 * revision the server took and drops the draft when nothing newer is left. Answers and dialogs
 * come later, so their callbacks check the state again before acting.
 */
#include "features/warehouse/inventory/inventory_controller.h"

#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "features/reports/period/report_export.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/inventory/count_draft.h"
#include "features/warehouse/inventory/count_sheet.h"
#include "ports/navigator.h"
#include "repository/rest_client.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QJsonArray>

#include <utility>

namespace {

bool sameLine(const InventoryItems& item, int productId, int type)
{
    // The product id alone does not identify a line: the same id may stand once for each type.
    return item.product.id == productId && item.type == type;
}

} // namespace

InventoryController::InventoryController(QObject* parent) : BaseUtils(parent) {}

void InventoryController::onInit()
{
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr("inventory"));
    }
    loadList();
}

void InventoryController::loadList(std::function<void()> then)
{
    rest->inventoryList().then(this, [this, then = std::move(then)](const ResponseData<QList<Inventory>>& answer) {
        // A failed load leaves the list empty, and then still runs; closing and deleting rely on
        // that to hide the loading sign.
        counts_ = answer.data.value_or(QList<Inventory>{});
        update();
        if (then) {
            then();
        }
    });
}

bool InventoryController::holdsOpenCount(const std::optional<int>& filialId) const
{
    // Two empty optionals compare equal, so the main storage is matched by the same test as a
    // branch.
    return std::any_of(counts_.begin(), counts_.end(),
                       [&](const Inventory& count) { return !count.completedAt && count.filialId == filialId; });
}

void InventoryController::chooseStorage(std::optional<int> filialId)
{
    chosenStorage_ = filialId;
    update();
}

void InventoryController::newInventory(std::function<void()> opened)
{
    if (holdsOpenCount(chosenStorage_)) {
        loading->showError(QStringLiteral("Данные открыты для этого склада"));
        return;
    }
    QJsonObject body;
    // For the main storage the key is left out of the body.
    if (chosenStorage_) {
        body.insert(QStringLiteral("filial_id"), *chosenStorage_);
    }
    loading->showLoading();
    rest->inventoryCreate(body).then(this, [this, opened = std::move(opened)](const ResponseData<Inventory>& answer) {
        loading->hideLoading();
        if (!answer.succeeded() || !answer.data) {
            return;
        }
        const Inventory created = *answer.data;
        loadList();
        // The dialog closes before open() navigates to the counting page.
        if (opened) {
            opened();
        }
        open(created);
    });
}

void InventoryController::open(const Inventory& count)
{
    // Set before the loads start, since both read the id and the storage from it.
    current_ = count;
    storageRows_.clear();
    storageLoaded_ = false;
    countLoaded_ = false;
    // Equal revisions mean nothing is unsent, so a freshly opened count starts clean.
    revision_ = 0;
    sentRevision_ = 0;
    autoSync_ = false;
    // The chosen row is an index into the balances just cleared, so it must not outlive them.
    clearSelected();
    loadStorageData();
    loadInventory();
    if (auto* navigator = services().find<Navigator>()) {
        navigator->to(currentIsOpen() ? changeRoute : viewRoute);
    }
}

void InventoryController::loadStorageData()
{
    if (!current_) {
        return;
    }
    const int countId = current_->id;
    // A late answer for a count opened before must not fill this one's rows.
    const auto take = [this, countId](QList<StockRow> rows) {
        if (!current_ || current_->id != countId) {
            return;
        }
        storageRows_ = std::move(rows);
        storageLoaded_ = true;
        loading->hideLoading();
        update();
    };
    loading->showLoading();
    if (current_->filialId) {
        rest->filialStorage({{QStringLiteral("filial_id"), *current_->filialId}})
            .then(this, [take](const ResponseData<QList<FilialStorage>>& answer) {
                take(StockRow::of(answer.data.value_or(QList<FilialStorage>{})));
            });
    } else {
        rest->storage().then(this, [take](const ResponseData<QList<Storage>>& answer) {
            take(StockRow::of(answer.data.value_or(QList<Storage>{})));
        });
    }
}

void InventoryController::loadInventory()
{
    if (!current_) {
        return;
    }
    const int countId = current_->id;
    rest->inventory(countId).then(this, [this, countId](const ResponseData<Inventory>& answer) {
        // Without data countLoaded_ stays false, so ready() does too and no line can be added to a
        // list the server has not given.
        if (!current_ || current_->id != countId || !answer.data) {
            return;
        }
        // The server's list replaces the one passed to open(). Nothing typed is lost, as addItems
        // waits for the flag set below, and the draft is offered only afterwards because restoring
        // it overwrites these items.
        current_ = *answer.data;
        countLoaded_ = true;
        update();
        offerUnsentLines();
    });
}

void InventoryController::offerUnsentLines()
{
    if (!currentIsOpen()) {
        return;
    }
    const int countId = current_->id;
    const std::optional<QList<InventoryItems>> kept = CountDraft(countId).read();
    if (!kept) {
        return;
    }
    loading->confirmation(
        this,
        [this, countId, lines = *kept](std::optional<bool> restore) {
            if (!current_ || current_->id != countId) {
                return;
            }
            // A dialog closed without a choice counts as a refusal, and the draft is dropped.
            if (!restore.value_or(false)) {
                CountDraft(countId).forget();
                return;
            }
            // The kept lines replace the server's list whole and are not merged with it. The call
            // below then raises the revision from 0 to 1, so they count as unsent.
            current_->items = lines;
            countedListChanged();
            update();
        },
        i18n::tr("restore unsent lines"));
}

QList<int> InventoryController::suggestions(const QString& text, int limit) const
{
    QList<int> found;
    if (text.isEmpty()) {
        return found;
    }
    for (int index = 0; index < storageRows_.size() && found.size() < limit; ++index) {
        const Product& product = storageRows_.at(index).product;
        // Names match on any part, barcodes only whole: "ilk" finds "Milk" but "milk" does not.
        // The results are indexes into storageRows_ and hold only until it is reloaded.
        if (documents::interfaceName(product).contains(text, Qt::CaseSensitive) || product.barcode == text) {
            found.append(index);
        }
    }
    return found;
}

void InventoryController::pickRow(int index)
{
    // Guards picks and scans alike, since scan() passes its match through here.
    if (!ready() || !currentIsOpen() || index < 0 || index >= storageRows_.size()) {
        return;
    }
    const StockRow& row = storageRows_.at(index);
    const auto counted = std::find_if(current_->items.cbegin(), current_->items.cend(), [&](const InventoryItems& item) {
        return sameLine(item, row.product.id, row.type);
    });
    if (counted == current_->items.cend()) {
        choose(index);
        return;
    }
    // The old amount is read now, because the iterator may be invalid once the user answers.
    const QString title =
        i18n::tr("Существует кол-во") + QStringLiteral(" => ") + formats::decimalText(counted->amountAfter);
    loading->confirmation(
        this,
        [this, index, productId = row.product.id](std::optional<bool> confirmed) {
            // The rows may have been reloaded while the question stood.
            if (confirmed.value_or(false) && index < storageRows_.size() &&
                storageRows_.at(index).product.id == productId) {
                choose(index);
            }
        },
        title);
}

void InventoryController::scan(const QString& code)
{
    if (code.isEmpty()) {
        return;
    }
    for (int index = 0; index < storageRows_.size(); ++index) {
        if (storageRows_.at(index).product.barcode == code) {
            pickRow(index);
            return;
        }
    }
}

void InventoryController::choose(int index)
{
    chosenRow_ = index;
    // The chosen row is announced before the focus moves to its amount.
    update();
    emit focusAmount();
}

void InventoryController::addItems()
{
    if (!ready() || !currentIsOpen() || !chosenRow_) {
        return;
    }
    bool isNumber = false;
    const double counted = amountText_.toDouble(&isNumber);
    if (!isNumber) {
        return;
    }
    const StockRow& row = storageRows_.at(*chosenRow_);
    InventoryItems item;
    item.product = row.product;
    item.type = row.type;
    // The balance is taken as it was when the storage was loaded, not asked for again.
    item.amountBefore = row.amount;
    item.amountAfter = counted;
    // A new count replaces the old one and is not added to it: counting 5 and then 8 leaves a
    // single line of 8, at the end.
    current_->items.removeIf([&](const InventoryItems& line) { return sameLine(line, row.product.id, row.type); });
    current_->items.append(item);
    clearSelected();
    update();
    emit focusSearch();
    countedListChanged();
}

void InventoryController::removeItem(int index)
{
    if (!currentIsOpen() || index < 0 || index >= current_->items.size()) {
        return;
    }
    // The line is remembered by product and type, not by index, because the list may change while
    // the question stands.
    const int productId = current_->items.at(index).product.id;
    const int type = current_->items.at(index).type;
    loading->confirmation(
        this,
        [this, productId, type](std::optional<bool> confirmed) {
            if (!confirmed.value_or(false) || !currentIsOpen()) {
                return;
            }
            current_->items.removeIf([&](const InventoryItems& line) { return sameLine(line, productId, type); });
            update();
            countedListChanged();
        },
        i18n::tr("are you sure"));
}

void InventoryController::countedListChanged()
{
    // Raised before saveItems, which notes the revision it sends; otherwise the change would look
    // already sent.
    ++revision_;
    if (current_) {
        // Written before any send, so a send that fails leaves the lines on disk.
        CountDraft(current_->id).write(current_->items);
    }
    if (autoSync_) {
        saveItems();
    }
}

void InventoryController::clearSelected()
{
    chosenRow_.reset();
    amountText_.clear();
    searchText_.clear();
    update();
}

void InventoryController::saveItems(std::function<void()> done)
{
    if (!currentIsOpen()) {
        return;
    }
    QJsonArray items;
    for (const InventoryItems& item : current_->items) {
        items.append(item.toJson());
    }
    // Taken at the moment of sending. Say revisions 3 and 4 are both on their way: if 3 is
    // answered first, sentRevision_ becomes 3, 4 is still unsent and the draft stays. If 4 is
    // answered first, the later answer to 3 changes nothing.
    const int revision = revision_;
    const int countId = current_->id;
    rest->inventoryAdd(countId, {{QStringLiteral("items"), items}})
        .then(this, [this, revision, countId, done = std::move(done)](const ResponseData<Inventory>& answer) {
            if (!answer.succeeded()) {
                // Callers such as finish() show the loading sign and hide it in done, which does
                // not run after a failure, so it is hidden here.
                loading->hideLoading();
                return;
            }
            // An answer to an older send does not make a newer change sent.
            if (current_ && current_->id == countId && revision > sentRevision_) {
                sentRevision_ = revision;
                if (!hasUnsentChanges()) {
                    CountDraft(countId).forget();
                }
            }
            if (done) {
                done();
            }
        });
}

void InventoryController::finish()
{
    if (!currentIsOpen() || !hasUnsentChanges()) {
        goBack();
        return;
    }
    loading->showLoading();
    // Going back sits in the callback, so a failed send leaves the user on the page with the
    // lines.
    saveItems([this] {
        loading->hideLoading();
        goBack();
    });
}

void InventoryController::leaveWithoutSending()
{
    clearSelected();
    autoSync_ = false;
    // What was not sent is dropped with the user's consent: the page may go.
    sentRevision_ = revision_;
    if (current_) {
        // Without this the next opening would offer the dropped lines again.
        CountDraft(current_->id).forget();
    }
}

void InventoryController::goBack()
{
    autoSync_ = false;
    clearSelected();
    // Asked for before leaving, so the list page gets the current state of the counts.
    loadList();
    if (auto* navigator = services().find<Navigator>()) {
        navigator->back();
    }
}

void InventoryController::closeInventory(int id)
{
    loading->confirmation(
        this,
        [this, id](std::optional<bool> confirmed) {
            if (!confirmed.value_or(false)) {
                return;
            }
            loading->showLoading();
            // Kept as a function so it can run at once or as the done of saveItems. In the second
            // case a failed send means it never runs, and the count is not completed without its
            // last lines.
            const auto complete = [this, id] {
                rest->inventoryComplete(id).then(this, [this, id](const ResponseData<Inventory>& answer) {
                    if (answer.succeeded()) {
                        // Dropped only on success; after a failure the count is still open and its
                        // lines may be needed.
                        CountDraft(id).forget();
                    }
                    loadList([this] { loading->hideLoading(); });
                });
            };
            if (current_ && current_->id == id && currentIsOpen() && hasUnsentChanges()) {
                saveItems(complete);
            } else {
                complete();
            }
        },
        i18n::tr("complete inventory"));
}

void InventoryController::deleteInventory(int id)
{
    loading->confirmation(
        this,
        [this, id](std::optional<bool> confirmed) {
            if (!confirmed.value_or(false)) {
                return;
            }
            loading->showLoading();
            rest->inventoryDelete(id).then(this, [this, id](const ResponseData<QJsonValue>& answer) {
                // A refused deletion keeps the draft, and the list is reloaded either way.
                if (answer.succeeded()) {
                    CountDraft(id).forget();
                }
                loadList([this] { loading->hideLoading(); });
            });
        },
        i18n::tr("delete"));
}

void InventoryController::exportLines(std::function<void(const QString& written)> done, const QString& path)
{
    if (!current_) {
        return;
    }
    // The rows are built here, before the export starts, so later changes to the count do not
    // reach the file.
    exportSheet(this, path.isEmpty() ? countExportPath(*current_) : path, countSheetName(*current_),
                countSheet(*current_), std::move(done));
}
