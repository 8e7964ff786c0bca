/*
 * Keeps the quick-access entries of all branches in fullList_ and the part on screen in
 * shownList_. Choosing a branch narrows the shown list to its board; each change to that board is
 * copied back into fullList_ and written to a draft, so it survives switching branches before it
 * is saved. Saving sends the branch's entries from fullList_, and only a success drops the draft
 * and reloads the list.
 */
#include "features/front/fast_access/fast_access_controller.h"

#include "config/globals.h"
#include "features/catalog/products/product_texts.h"
#include "features/front/fast_access/fast_access_draft.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/page_title.h"
#include "ports/navigator.h"
#include "repository/rest_client.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QJsonArray>

QString fastAccessItemName(const FastAccess& entry)
{
    return interfaceName(entry.product);
}

QString fastAccessFilialName(const FastAccess& entry)
{
    // The property name is built from the current language at each call; a missing property gives
    // an empty name.
    return entry.filial.getProp(QStringLiteral("name_") + globals().lang).value_or(QString());
}

void FastAccessController::onInit()
{
    setPageTitle(QStringLiteral("fastaccess"));
}

void FastAccessController::onReady()
{
    // Only the list page loads here; the other pages work with what the controller already holds.
    if (page_ != Page::list) {
        return;
    }
    loading->showLoading();
    loadList([this] {
        loading->hideLoading();
        update();
    });
}

void FastAccessController::loadList(std::function<void()> then)
{
    rest->fastaccessList().then(this, [this, then = std::move(then)](const ResponseData<QList<FastAccess>>& answer) {
        // An answer without data empties both lists, and then still runs, so the caller can hide
        // its loading sign.
        fullList_ = answer.data.value_or(QList<FastAccess>{});
        shownList_ = fullList_;
        if (then) {
            then();
        }
    });
}

void FastAccessController::searchProducts(const QString& text)
{
    if (text.isEmpty()) {
        shownList_ = fullList_;
    } else {
        const QString wanted = text.toLower();
        shownList_.clear();
        // Filters fullList_, not the previous result, so shortening the text brings entries back.
        // Either name may match, in any letter case.
        for (const FastAccess& entry : fullList_) {
            if (fastAccessItemName(entry).toLower().contains(wanted) ||
                fastAccessFilialName(entry).toLower().contains(wanted)) {
                shownList_.append(entry);
            }
        }
    }
    update();
}

void FastAccessController::routeToEdit()
{
    loading->showLoading();
    setPageTitle(QStringLiteral("fastaccess edit"));
    page_ = Page::edit;
    loading->hideLoading();
    if (auto* navigator = services().find<Navigator>()) {
        navigator->to(QStringLiteral("/fastaccess/edit/"));
    }
}

QList<FastAccess> FastAccessController::branchEntries() const
{
    QList<FastAccess> entries;
    for (const FastAccess& entry : fullList_) {
        if (filial_ && entry.filial.id == filial_->id) {
            entries.append(entry);
        }
    }
    return entries;
}

// Replaces the chosen branch's entries in fullList_ with the shown ones, so shownList_ must hold
// that branch's whole board. The block goes where the branch first appeared: with A chosen, [A1,
// B1, A2] and shown [A1, A3] become [A1, A3, B1].
void FastAccessController::keepBoard()
{
    if (!filial_) {
        return;
    }
    QList<FastAccess> kept;
    bool placed = false;
    for (const FastAccess& entry : fullList_) {
        if (entry.filial.id != filial_->id) {
            kept.append(entry);
        } else if (!placed) {
            kept.append(shownList_);
            placed = true;
        }
    }
    // A branch that had no entries yet gets its board at the end.
    if (!placed) {
        kept.append(shownList_);
    }
    fullList_ = std::move(kept);
}

void FastAccessController::selectFilial(const Filial& filial)
{
    filial_ = filial;
    // A draft wins over the loaded entries, even an empty one, which stands for a board whose
    // items were all removed. Its entries have no id because the draft holds only products.
    if (const std::optional<QList<Product>> unsaved = FastAccessDraft(filial.id).read()) {
        shownList_.clear();
        for (const Product& item : *unsaved) {
            shownList_.append(FastAccess{std::nullopt, filial, item});
        }
        keepBoard();
    } else {
        shownList_ = branchEntries();
    }
    clearData();
}

// Needs a chosen branch, since filial_ is dereferenced without a test; the callers check it first.
void FastAccessController::keepBoardUnsaved()
{
    keepBoard();
    QList<Product> items;
    for (const FastAccess& entry : shownList_) {
        items.append(entry.product);
    }
    FastAccessDraft(filial_->id).write(items);
}

void FastAccessController::reapplyFilial()
{
    if (filial_) {
        shownList_ = branchEntries();
        clearData();
    }
}

void FastAccessController::selected(int index)
{
    if (index < 0 || index >= shownList_.size()) {
        return;
    }
    // A second press on the same tile takes the selection away.
    if (selectedTile_ == index) {
        clearData();
        return;
    }
    selectedTile_ = index;
    selectedEntryId_ = shownList_.at(index).id;
    update();
}

void FastAccessController::addProduct(const Product& item)
{
    if (!filial_) {
        loading->showError(i18n::tr("select filial"));
        return;
    }
    shownList_.append(FastAccess{std::nullopt, *filial_, item});
    keepBoardUnsaved();
    update();
}

void FastAccessController::replaceProduct(int index, const Product& item)
{
    if (!filial_ || index < 0 || index >= shownList_.size()) {
        return;
    }
    // Only the product changes; the entry keeps its place and its id.
    shownList_[index].product = item;
    keepBoardUnsaved();
    clearData();
}

void FastAccessController::removeProduct(int index)
{
    if (!filial_ || index < 0 || index >= shownList_.size()) {
        return;
    }
    shownList_.removeAt(index);
    keepBoardUnsaved();
    // The selection is an index, and a removal shifts the entries after it, so it is cleared.
    clearData();
}

void FastAccessController::edit()
{
    if (!filial_) {
        loading->showError(i18n::tr("select filial"));
        return;
    }
    QJsonArray products;
    // Reads fullList_, where keepBoard has put each change, in board order.
    for (const FastAccess& entry : branchEntries()) {
        products.append(
            QJsonObject{{QStringLiteral("product_id"), entry.product.id}, {QStringLiteral("type"), entry.product.type}});
    }
    loading->showLoading();
    // Copied because another branch may be chosen before the answer arrives, and the draft to
    // forget is the one that was sent.
    const int filialId = filial_->id;
    rest->fastaccessStore({{QStringLiteral("filial_id"), filialId}, {QStringLiteral("products"), products}})
        .then(this, [this, filialId](const ResponseData<QList<FastAccess>>& answer) {
            // A refusal's message is on screen; the board stays as it is, and so does its draft.
            if (!answer.succeeded()) {
                loading->hideLoading();
                return;
            }
            FastAccessDraft(filialId).forget();
            // The loading sign stays until the fresh list is in, and only then does the page
            // change.
            loadList([this] {
                update();
                page_ = Page::list;
                clearData();
                loading->hideLoading();
                if (auto* navigator = services().find<Navigator>()) {
                    navigator->offAll(QStringLiteral("/fastaccess"));
                }
            });
        });
}

void FastAccessController::clearData()
{
    selectedTile_.reset();
    selectedEntryId_.reset();
    update();
}
