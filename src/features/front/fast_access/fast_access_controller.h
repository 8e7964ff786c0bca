#pragma once

#include "constants/page.h"
#include "features/base/base_utils.h"
#include "repository/models/catalog/fast_access.h"
#include "repository/models/catalog/filial.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The fast-access buttons of every branch's terminals: the list page ("/fastaccess") and the
// board that edits one branch's set ("/fastaccess/edit/"), which share this controller.
//
// The board works on the chosen branch's entries only: adding and removing change them in the
// full list too, so the other branches keep their buttons, and a save sends that branch's set.
// An edited board is kept on disk until it is saved and comes back when its branch is chosen.
class FastAccessController : public BaseUtils {
    Q_OBJECT
public:
    using BaseUtils::BaseUtils;

    void onInit() override;
    void onReady() override;

    Page page() const { return page_; }
    const QList<FastAccess>& fullList() const { return fullList_; }
    const QList<FastAccess>& shownList() const { return shownList_; }
    std::optional<int> selectedTile() const { return selectedTile_; }
    const std::optional<Filial>& filial() const { return filial_; }

    void loadList(std::function<void()> then = {});
    void searchProducts(const QString& text);
    void routeToEdit();
    void selectFilial(const Filial& filial);
    // The board opened again: it shows the chosen branch's entries, whatever the list showed.
    void reapplyFilial();
    void selected(int index);
    void addProduct(const Product& item);
    // The tile's item becomes this one (its "products" and "stuff" buttons).
    void replaceProduct(int index, const Product& item);
    void removeProduct(int index);
    void edit();
    void clearData();

private:
    // The chosen branch's entries of the full list, in order.
    QList<FastAccess> branchEntries() const;
    // Puts the board's entries back into the full list in place of the branch's old ones.
    void keepBoard();
    // keepBoard, and the board written to its draft: an edit not yet saved outlives the program.
    void keepBoardUnsaved();

    Page page_ = Page::list;
    QList<FastAccess> fullList_;
    QList<FastAccess> shownList_;
    std::optional<int> selectedTile_;
    std::optional<int> selectedEntryId_;
    std::optional<Filial> filial_;
};

// The entry's item name and branch name in the interface language.
QString fastAccessItemName(const FastAccess& entry);
QString fastAccessFilialName(const FastAccess& entry);
