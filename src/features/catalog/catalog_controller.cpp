/*
 * Runs the list, create and edit pages of one catalog member, taking titles, routes, server calls
 * and form rules from its CatalogMember. A page registers or finds the controller, and onReady or
 * readyAfterThisTurn then fetches what that page shows. Answers replace the state the pages read,
 * and update() has them redraw. A save passes formRefused, then the server call, and by default
 * returns through a freshly loaded list. Lists, search keys and selection depend on one another: a
 * new fullList_ needs its keys cleared, and a new shownList_ needs keepSelectionInView.
 */
#include "features/catalog/catalog_controller.h"

#include "utils/service_locator.h"
#include "config/globals.h"
#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "ports/navigator.h"
#include "utils/translations.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>

namespace {
// Kept as a translation key; refusal() translates it at the moment it is needed.
const QString fillRequiredField = QStringLiteral("fill required field");
}

// The member is kept by reference, so the description must outlive the controller.
CatalogController::CatalogController(const CatalogMember& member, QObject* parent) : BaseUtils(parent), member_(member)
{}

CatalogController* CatalogController::registerFor(const CatalogMember& member, const void* page, bool* created)
{
    const bool isNew = !services().isRegistered<CatalogController>(member.controller);
    if (created) {
        *created = isNew;
    }
    if (!isNew) {
        return services().find<CatalogController>(member.controller);
    }
    // makeController lets a member supply a subclass that overrides the virtual steps, such as
    // clearData or stored.
    std::unique_ptr<CatalogController> controller =
        member.makeController ? member.makeController(member) : std::make_unique<CatalogController>(member);
    return services().put(std::move(controller), false, page, member.controller);
}

void CatalogController::onInit()
{
    setTitle(member_.titles.list);
}

void CatalogController::onReady()
{
    readyFor(page_);
}

void CatalogController::readyFor(Page page)
{
    loading->showLoading();
    // Passed on as the success step only: load() hides the spinner itself when no record comes.
    const auto done = [this] {
        loading->hideLoading();
        update();
    };
    switch (page) {
    case Page::list:
        loadList(done);
        break;
    case Page::edit:
        load(done);
        break;
    case Page::create:
        // Nothing is fetched for an empty form, but the spinner shown above still has to go.
        done();
        break;
    }
}

void CatalogController::readyAfterThisTurn()
{
    // For the page as it is now: an "add" pressed before the first frame must not keep the list
    // page from loading its list.
    QTimer::singleShot(0, this, [this, page = page_] { readyFor(page); });
}

void CatalogController::loadList(std::function<void()> then)
{
    member_.operations.list(*rest, this, [this, then = std::move(then)](QList<CatalogRecord> records) {
        fullList_ = records;
        shownList_ = std::move(records);
        // Keys match records by position. A new list of the same length would pass the size check
        // in lowerSearchKeys, so the old keys must be dropped here.
        searchKeys_.clear();
        lowerSearchKeysInSlices();
        // Runs after shownList_ is replaced: the same record may stand at another row now, or be
        // gone.
        keepSelectionInView();
        if (member_.listLoaded) {
            member_.listLoaded(fullList_);
        }
        listLoaded();
        if (then) {
            then();
        }
    });
}

void CatalogController::load(std::function<void()> then)
{
    // With no record to ask for, the form stays as it is and the caller's step still runs, at
    // once.
    if (!recordId_) {
        if (then) {
            then();
        }
        return;
    }
    member_.operations.one(
        *rest, recordId_, this,
        [this, then = std::move(then)](CatalogRecord record) {
            // The form is filled before the record is moved away, and loaded() comes after both,
            // so an override sees the finished form and loadedRecord_.
            form_ = member_.fill(record);
            loadedRecord_ = std::move(record);
            loaded(*loadedRecord_);
            if (then) {
                then();
            }
        },
        // No record came: nothing opens, and the spinner shown for it must not stay.
        [this](bool told) {
            loading->hideLoading();
            if (!told) {
                loading->showError(i18n::tr("record could not be opened"));
            }
        });
}

// Filters the full list, not the shown one, so a shorter text brings records back. With the names
// "Color", "Size" and "Colour" as keys, "COL" is lowered to "col" and keeps the first and the
// third.
void CatalogController::searchProducts(const QString& text)
{
    loading->showLoading();
    if (text.isEmpty()) {
        shownList_ = fullList_;
    } else {
        const QString wanted = text.toLower();
        const QStringList& keys = loweredSearchKeys();
        shownList_.clear();
        for (qsizetype index = 0; index < fullList_.size(); ++index) {
            if (keys.at(index).contains(wanted)) {
                shownList_.append(fullList_.at(index));
            }
        }
    }
    keepSelectionInView();
    loading->hideLoading();
    update();
}

const QStringList& CatalogController::loweredSearchKeys()
{
    // Asking for as many keys as there are records finishes whatever the slices have left. With
    // 1000 of 2500 made, the limit is min(2500, 1000 + 2500) = 2500.
    lowerSearchKeys(fullList_.size());
    return searchKeys_;
}

bool CatalogController::lowerSearchKeys(qsizetype count)
{
    // Made once per list and language: a search over a big catalog then only compares. Keys are
    // made in list order, so those made so far stay right while the rest are still to come.
    if (searchKeysLanguage_ != globals().lang || searchKeys_.size() > fullList_.size()) {
        // Search keys may depend on the interface language, so a change of language starts them
        // over, even halfway through the slices.
        searchKeys_.clear();
        searchKeysLanguage_ = globals().lang;
    }
    if (searchKeys_.isEmpty()) {
        searchKeys_.reserve(fullList_.size());
    }
    // Continues after the last key made. For 2500 records at 1000 a call, the limits are 1000,
    // 2000 and then min(2500, 3000) = 2500.
    const qsizetype until = std::min(fullList_.size(), searchKeys_.size() + count);
    for (qsizetype index = searchKeys_.size(); index < until; ++index) {
        searchKeys_.append(member_.searchKey(fullList_.at(index)).toLower());
    }
    return searchKeys_.size() == fullList_.size();
}

void CatalogController::lowerSearchKeysInSlices()
{
    // The names are lowered once the list shows rather than on the first search, a slice per turn
    // of the event loop: lowering 100,000 names at once stopped the window for half a second.
    if (searchKeysSliced_) {
        // One waiting slice is enough: it reads fullList_ when it runs, so it also serves a list
        // that arrived in the meantime.
        return;
    }
    searchKeysSliced_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, or the call below that asks for the next slice would return
        // without starting a timer.
        searchKeysSliced_ = false;
        QElapsedTimer slice;
        slice.start();
        bool done = false;
        // The clock is read between batches, so a slice can run over its limit by the rest of one
        // batch.
        while (!done && !slice.hasExpired(kSearchKeySliceMs)) {
            done = lowerSearchKeys(kSearchKeysAtOnce);
        }
        if (!done) {
            lowerSearchKeysInSlices();
        }
    });
}

void CatalogController::selected(int index)
{
    // Choosing the selected row again takes the selection away. An index outside the shown list
    // changes nothing.
    if (selectedRow_ == index) {
        selectedRow_.reset();
        recordId_ = {};
    } else if (index >= 0 && index < shownList_.size()) {
        selectedRow_ = index;
        recordId_ = shownList_.at(index).id();
    }
    update();
}

// The pointer leads into shownList_ and must not be kept past a change of that list.
const CatalogRecord* CatalogController::selectedRecord() const
{
    if (!selectedRow_ || *selectedRow_ < 0 || *selectedRow_ >= shownList_.size()) {
        return nullptr;
    }
    return &shownList_.at(*selectedRow_);
}

bool CatalogController::selectionRefused(const std::function<std::optional<QString>(const CatalogRecord&)>& refuses)
{
    const CatalogRecord* record = selectedRecord();
    // Without a rule or a selected row nothing is refused here; the callers test recordId_ for a
    // missing selection beforehand.
    if (!refuses || !record) {
        return false;
    }
    const std::optional<QString> message = refuses(*record);
    if (message) {
        refuse(i18n::tr(*message));
    }
    return message.has_value();
}

void CatalogController::selectRecord(const RecordId& id)
{
    recordId_ = id;
    keepSelectionInView();
}

// Finds the row again from recordId_. A record at row 4 that a search moves to row 1 is selected
// at row 1; if the search drops it, both row and id are cleared.
void CatalogController::keepSelectionInView()
{
    selectedRow_.reset();
    if (!recordId_) {
        return;
    }
    for (int row = 0; row < shownList_.size(); ++row) {
        if (shownList_.at(row).id() == recordId_) {
            selectedRow_ = row;
            return;
        }
    }
    recordId_ = {};
}

void CatalogController::clearData()
{
    form_ = CatalogForm{};
    selectedRow_.reset();
    recordId_ = {};
    // Or "add" after an edit would act on the record edited before.
    loadedRecord_.reset();
}

// In single-title mode one name is typed, yet a names field requires all three, so the Uzbek text
// is copied to the other two.
void CatalogController::validate()
{
    if (!globals().singleTitle) {
        return;
    }
    const QString name = form_.text(QStringLiteral("name_uz"));
    form_.texts.insert(QStringLiteral("name_ru"), name);
    form_.texts.insert(QStringLiteral("name_en"), name);
    update();
}

void CatalogController::setText(const QString& key, const QString& text)
{
    form_.texts.insert(key, text);
    update();
}

void CatalogController::addValue()
{
    // The key is fixed, so a values field has to use "value" as its key for this to find the typed
    // text.
    form_.values.append(form_.text(QStringLiteral("value")));
    form_.texts.insert(QStringLiteral("value"), QString());
    update();
}

void CatalogController::removeValue(int index)
{
    if (index >= 0 && index < form_.values.size()) {
        form_.values.removeAt(index);
        update();
    }
}

void CatalogController::routeToCreate()
{
    page_ = Page::create;
    clearData();
    setTitle(member_.titles.create);
    if (auto* to = navigator()) {
        to->to(member_.routes.create);
    }
}

void CatalogController::routeToEdit()
{
    loading->showLoading();
    if (!recordId_) {
        refuse(i18n::tr(member_.noSelectionOnEdit));
        return;
    }
    if (selectionRefused(member_.refusesEdit)) {
        return;
    }
    // The id is copied because the selection may change before the answer comes; the path must
    // name the record that was asked for.
    const RecordId id = recordId_;
    load([this, id] {
        setTitle(member_.titles.edit);
        // Title and page mode change only once the record is here, so a failed load leaves the
        // controller in its present mode.
        page_ = Page::edit;
        loading->hideLoading();
        if (auto* to = navigator()) {
            to->to(member_.editPath() + id.toString());
        }
    });
}

void CatalogController::create()
{
    loading->showLoading();
    if (formRefused(Page::create)) {
        return;
    }
    member_.operations.store(
        *rest, body(), this, [this](bool accepted, const QJsonValue& data) { stored(accepted, data); },
        [this] { saveFailed(); });
}

// Neither argument matters to this default; they are there for overrides.
void CatalogController::stored(bool, const QJsonValue&)
{
    emptyFormBackToTheList();
}

void CatalogController::edit()
{
    loading->showLoading();
    if (formRefused(Page::edit)) {
        return;
    }
    // The record the form was loaded from: a search in a sheet sharing this controller (the
    // stuff's structure dialog) may have taken the list's selection away meanwhile.
    const RecordId id = loadedRecord_ ? loadedRecord_->id() : recordId_;
    // Reached with no id when no record was loaded and none is selected.
    if (!id) {
        refuse(i18n::tr(member_.noSelectionOnEdit));
        return;
    }
    member_.operations.update(
        *rest, id, body(), this, [this](bool accepted, const QJsonValue& data) { updated(accepted, data); },
        [this] { saveFailed(); });
}

void CatalogController::updated(bool, const QJsonValue&)
{
    emptyFormBackToTheList();
}

void CatalogController::emptyFormBackToTheList()
{
    page_ = Page::list;
    // The shared clearData() also drops recordId_, so the reload does not select the saved record
    // again.
    clearData();
    backToTheList();
}

void CatalogController::refuse(const QString& message)
{
    loading->showError(message);
    loading->hideLoading();
}

bool CatalogController::formRefused(Page mode)
{
    const std::optional<QString> message = refusal(mode);
    if (message) {
        refuse(*message);
    }
    return message.has_value();
}

void CatalogController::backToTheList()
{
    loadList([this] {
        update();
        loading->hideLoading();
        // Replacing the stack ends this controller with its list page: nothing may follow.
        if (auto* to = navigator()) {
            to->offAll(member_.routes.list);
        }
    });
}

void CatalogController::saveFailed()
{
    // Nothing was saved and no message came with the failure: the form stays as typed.
    refuse(i18n::tr("save failed"));
}

CatalogBody CatalogController::body() const
{
    // The picture's form text travels beside the JSON; it is empty when the form holds none.
    return CatalogBody{member_.body(form_), form_.text(QStringLiteral("image"))};
}

void CatalogController::remove()
{
    loading->showLoading();
    if (!recordId_) {
        refuse(i18n::tr(member_.noSelectionOnDelete));
        return;
    }
    if (selectionRefused(member_.refusesDelete)) {
        return;
    }
    member_.operations.remove(*rest, recordId_, this, [this] {
        // The deleted record's id and form go before the reload looks for a selection to keep.
        clearData();
        loadList([this] {
            loading->hideLoading();
            update();
        });
    });
}

// Returns the first objection, already translated: required inputs in field order, then the
// member's own check, then the picture.
std::optional<QString> CatalogController::refusal(Page mode) const
{
    for (const CatalogField& field : member_.fields) {
        // An edit never shows these inputs, so a required one would refuse every save.
        if (field.createOnly() && mode != Page::create) {
            continue;
        }
        for (const QString& key : field.requiredKeys()) {
            // An input never touched has no entry in the form and reads as empty, so it counts as
            // unfilled.
            if (form_.text(key).isEmpty()) {
                return i18n::tr(fillRequiredField);
            }
        }
    }
    if (member_.check) {
        if (const auto message = member_.check(form_)) {
            return i18n::tr(*message);
        }
    }
    // A chosen picture that cannot be read would leave the save without it, unnoticed.
    const QString picture = form_.text(QStringLiteral("image"));
    // Opens the file just to test it; the temporary QFile closes it again at once. An empty path
    // means no picture and passes.
    if (!picture.isEmpty() && !QFile(picture).open(QIODevice::ReadOnly)) {
        return i18n::tr(QStringLiteral("picture cannot be read"));
    }
    return std::nullopt;
}

void CatalogController::setTitle(const QString& key) const
{
    // Without a registered home controller there is no title to set, and the call does nothing.
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr(key));
    }
}

// Looked up on each call, not stored; the result can be null, so callers test it first.
Navigator* CatalogController::navigator() const
{
    return services().find<Navigator>();
}
