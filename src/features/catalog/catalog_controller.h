#pragma once

#include "constants/page.h"
#include "features/catalog/catalog_form.h"
#include "features/catalog/catalog_member.h"
#include "features/catalog/catalog_record.h"
#include "features/base/base_utils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Navigator;

// The one controller of every catalog member's list, create and edit pages: what sets a member
// apart comes from its description. One instance serves all three pages of its member, so the
// forms show and change the state the list page shows.
//
// The selection is kept by record id: a search that takes the selected record out of the shown
// list clears the selection, one that keeps it moves the selected row with it, so the row drawn
// as selected is always the record "edit" and "delete" act on.
class CatalogController : public BaseUtils {
    Q_OBJECT
public:
    explicit CatalogController(const CatalogMember& member, QObject* parent = nullptr);

    // The member's controller, registered for the page (the scope that ends it) unless one is
    // registered already. `created` tells whether this page brought it.
    static CatalogController* registerFor(const CatalogMember& member, const void* page, bool* created = nullptr);

    const CatalogMember& member() const { return member_; }

    void onInit() override;
    void onReady() override;
    // onReady once the event loop has drawn the page that brought this controller, unless the
    // controller is gone by then.
    void readyAfterThisTurn();

    const QList<CatalogRecord>& shownList() const { return shownList_; }
    const QList<CatalogRecord>& fullList() const { return fullList_; }
    std::optional<int> selectedRow() const { return selectedRow_; }
    // The selected record's, or on the edit page the edited record's; none else.
    const RecordId& recordId() const { return recordId_; }
    Page page() const { return page_; }
    const std::optional<CatalogRecord>& loadedRecord() const { return loadedRecord_; }
    const CatalogForm& form() const { return form_; }
    // The record at the selected row, or none.
    const CatalogRecord* selectedRecord() const;

    // Each runs `then` once its answer is in; an abandoned call runs nothing after it.
    void loadList(std::function<void()> then = {});
    void load(std::function<void()> then = {});

    void searchProducts(const QString& text);
    void selected(int index);
    // Empties the form and forgets the selection and the loaded record (products keep their
    // selection: a generated code starts with the selected product's id).
    virtual void clearData();
    void validate();
    void setText(const QString& key, const QString& text);
    // The values an attribute form grows: the value input's text is appended as it stands.
    void addValue();
    void removeValue(int index);

    // The form's code button: members that generate codes fill an empty one.
    virtual void generateCode() {}

    void routeToCreate();
    void routeToEdit();
    virtual void create();
    void edit();
    void remove();

protected:
    // Told of each record loaded for the edit page, after the form was filled from it.
    virtual void loaded(const CatalogRecord&) {}
    // Told of each list loaded, once it is the full and the shown list.
    virtual void listLoaded() {}
    // Shows a part of the full list the member's own way (tables by branch).
    void setShownList(QList<CatalogRecord> records)
    {
        shownList_ = std::move(records);
        keepSelectionInView();
    }
    // What follows an accepted answer to a store or an update; by default back to the new list.
    virtual void stored(bool accepted, const QJsonValue& data);
    virtual void updated(bool accepted, const QJsonValue& data);
    // Loads the list, then replaces the whole navigation stack with the list page.
    void backToTheList();
    // After a save: page mode list, the form emptied, then back to the list.
    void emptyFormBackToTheList();
    // Tells the user why the action cannot go on and clears the spinner it showed.
    void refuse(const QString& message);
    // A save that failed with nothing said: the form stays as typed, and the user is told.
    void saveFailed();
    CatalogBody body() const;
    void setPage(Page page) { page_ = page; }
    // The form of a record edited where no page loads it (a dialog over tiles).
    void setForm(CatalogForm form) { form_ = std::move(form); }
    // Selects the record with this id where the shown list holds it; clears the selection else.
    void selectRecord(const RecordId& id);
    void setTitle(const QString& key) const;
    Navigator* navigator() const;

private:
    // What onReady does for the page the controller came with.
    void readyFor(Page page);
    // Whether the form refuses a save (the user is told why).
    bool formRefused(Page mode);
    std::optional<QString> refusal(Page mode) const;
    // Whether the member refuses the action on the selected record (the user is told why).
    bool selectionRefused(const std::function<std::optional<QString>(const CatalogRecord&)>& refuses);
    void keepSelectionInView();
    // The search key of each record of the full list, in lower case.
    const QStringList& loweredSearchKeys();
    // Lowers up to count more keys; whether every record has its key now.
    bool lowerSearchKeys(qsizetype count);
    void lowerSearchKeysInSlices();
    static constexpr int kSearchKeySliceMs = 8;
    static constexpr qsizetype kSearchKeysAtOnce = 1000;

    const CatalogMember& member_;
    QList<CatalogRecord> fullList_;
    QList<CatalogRecord> shownList_;
    std::optional<int> selectedRow_;
    RecordId recordId_;
    Page page_ = Page::list;
    std::optional<CatalogRecord> loadedRecord_;
    CatalogForm form_;
    QStringList searchKeys_;
    QString searchKeysLanguage_;
    bool searchKeysSliced_ = false; // a slice is waiting for its turn
};
