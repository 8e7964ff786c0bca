#pragma once

#include "features/base/base_utils.h"
#include "features/warehouse/inventory/stock_row.h"
#include "repository/models/action/inventory.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The one controller of the count pages: the list of counts, a new count per storage, counting
// (by scan or by search) with its optional automatic synchronisation, completing and deleting.
//
// Counting is allowed only once both the storage's balances and the count's items are in, so a
// late answer can neither drop what was typed nor replace the server's list by a partial one.
// The counted list carries a revision; whatever changed since the last accepted send is unsent,
// and leaving the counting page or completing the count sends it first (or asks). Unsent lines
// are kept on disk too (CountDraft) and offered back when the count is opened again.
class InventoryController : public BaseUtils {
    Q_OBJECT
public:
    static inline const QString changeRoute = QStringLiteral("/inventory_change");
    static inline const QString viewRoute = QStringLiteral("/inventory_view");

    explicit InventoryController(QObject* parent = nullptr);

    // Sets the title and loads the counts.
    void onInit() override;

    // The list
    const QList<Inventory>& counts() const { return counts_; }
    void loadList(std::function<void()> then = {});
    // Asks, then completes that count (its unsent lines first, when it is the one being counted)
    // and reloads the list: completing rewrites the balances and cannot be undone.
    void closeInventory(int id);
    // Asks, then deletes that count and reloads the list.
    void deleteInventory(int id);

    // A new count: the main storage (none) or a branch.
    const std::optional<int>& chosenStorage() const { return chosenStorage_; }
    void chooseStorage(std::optional<int> filialId);
    // Refuses a storage that has an open count; else creates the count, opens it and runs opened
    // (the dialog closes).
    void newInventory(std::function<void()> opened = {});

    // Opening a count from the list: it becomes the current count, its storage's balances and its
    // items are loaded, and the counting page (open count) or the view (completed) opens.
    void open(const Inventory& count);
    const std::optional<Inventory>& current() const { return current_; }
    bool currentIsOpen() const { return current_ && !current_->completedAt; }
    void loadStorageData();
    void loadInventory();
    // Both the balances and the count's items are in: counting may start.
    bool ready() const { return storageLoaded_ && countLoaded_; }

    // Counting
    const QList<StockRow>& storageRows() const { return storageRows_; }
    // The rows whose name in the interface language holds text (letter case counts) or whose
    // barcode is text, at most limit of them.
    QList<int> suggestions(const QString& text, int limit = 30) const;
    // A row picked from the suggestions; a product already counted is asked about first.
    void pickRow(int index);
    // Enter in the search field: the first row whose barcode is the whole text, as if picked.
    void scan(const QString& code);
    const std::optional<int>& chosenRow() const { return chosenRow_; }
    const QString& amountText() const { return amountText_; }
    const QString& searchText() const { return searchText_; }
    void setAmountText(const QString& text) { amountText_ = text; }
    void setSearchText(const QString& text) { searchText_ = text; }
    // The counted amount of the chosen row, replacing any earlier count of it (which moves to the
    // end); sent at once with automatic synchronisation.
    void addItems();
    // Asks, then takes the lines of that product and type out; sent at once with automatic
    // synchronisation.
    void removeItem(int index);
    void clearSelected();

    bool autoSync() const { return autoSync_; }
    void setAutoSync(bool on) { autoSync_ = on; }
    bool hasUnsentChanges() const { return revision_ != sentRevision_; }
    // Sends the whole counted list; done runs once the server took it.
    void saveItems(std::function<void()> done = {});

    // The counting page's and the view's finish: unsent lines are sent and awaited (the page
    // stays when that fails); a completed count's page only closes.
    void finish();
    // Back from the counting page: leaving without unsent lines needs no question.
    void leaveWithoutSending();

    // Writes the current count's lines as its page shows them (countSheet) to path
    // (countExportPath when empty), as the reports export: off the event loop, "file is not saved"
    // when that fails; done gets the file written or the empty text. Nothing without a count.
    void exportLines(std::function<void(const QString& written)> done = {}, const QString& path = {});

signals:
    void focusAmount();
    void focusSearch();

private:
    void choose(int index);
    void countedListChanged();
    // Lines kept on disk from an earlier session of this count: the user is asked to take them back.
    void offerUnsentLines();
    void goBack();
    bool holdsOpenCount(const std::optional<int>& filialId) const;

    QList<Inventory> counts_;
    std::optional<Inventory> current_;
    QList<StockRow> storageRows_;
    bool storageLoaded_ = false;
    bool countLoaded_ = false;
    std::optional<int> chosenStorage_;
    std::optional<int> chosenRow_;
    QString amountText_;
    QString searchText_;
    bool autoSync_ = false;
    int revision_ = 0;
    int sentRevision_ = 0;
};
