/*
 * Holds the menu page's lists, its branch and category filter, and the form behind the create and
 * edit dialog. The lists are kept whole as the server sent them; applyFilter derives the shown
 * ones, and has to run after any change to a list or to the filter. Opening the dialog fills the
 * form, the setters change it, and save checks it, turns it into an entry and sends it. Saving,
 * switching a status and deleting share sendThenReload, which fetches the menu list again after an
 * answer, so what is shown comes from the server and not from local edits.
 */
#include "features/front/menu/menu_controller.h"

#include "config/globals.h"
#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <memory>

namespace {

const QString active = QStringLiteral("active");
const QString inactive = QStringLiteral("inactive");

// Returns a copy of the branch, or none both when no id is given and when the id is not in the
// global list.
std::optional<Filial> filialWithId(std::optional<int> id)
{
    if (id) {
        for (const Filial& filial : globals().filialList) {
            if (filial.id == *id) {
                return filial;
            }
        }
    }
    return std::nullopt;
}

} // namespace

MenuController::MenuController(QObject* parent) : BaseUtils(parent) {}

void MenuController::onInit()
{
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr("menu"));
    }
    loading->showLoading();
    // The three lists are loaded one after another, each request starting in the callback of the
    // one before, so the spinner is hidden only after the last has arrived.
    loadDeparmtmentList([this] {
        loadMenuCategoryList([this] {
            loadList([this] { loading->hideLoading(); });
        });
    });
}

void MenuController::loadList(std::function<void()> then)
{
    rest->menuList().then(this, [this, then = std::move(then)](const ResponseData<QList<Menu>>& answer) {
        // An answer without data empties the list instead of leaving the old entries in place.
        menus_ = answer.data.value_or(QList<Menu>{});
        applyFilter();
        update();
        if (then) {
            then();
        }
    });
}

void MenuController::loadMenuCategoryList(std::function<void()> then)
{
    rest->menuCategoryList().then(this,
                                  [this, then = std::move(then)](const ResponseData<QList<MenuCategory>>& answer) {
                                      categories_ = answer.data.value_or(QList<MenuCategory>{});
                                      applyFilter();
                                      update();
                                      if (then) {
                                          then();
                                      }
                                  });
}

void MenuController::loadDeparmtmentList(std::function<void()> then)
{
    rest->departmentList().then(this, [this, then = std::move(then)](const ResponseData<QList<Department>>& answer) {
        departments_ = answer.data.value_or(QList<Department>{});
        if (then) {
            then();
        }
    });
}

// Offers the departments of the form's branch, not of the page's filter; while the form has no
// branch the result is empty.
QList<Department> MenuController::formDepartments() const
{
    QList<Department> offered;
    for (const Department& department : departments_) {
        if (form_.filialId && department.filialId == *form_.filialId) {
            offered.append(department);
        }
    }
    return offered;
}

// Rebuilds both shown lists from the full ones. An unset filter lets everything through, and a
// menu entry must pass both the branch and the category. Indexes given to routeToEdit and
// switchStatus refer to shownMenus_ as left by the latest run.
void MenuController::applyFilter()
{
    shownCategories_.clear();
    for (const MenuCategory& category : categories_) {
        if (!filialId_ || category.filial.id == *filialId_) {
            shownCategories_.append(category);
        }
    }
    shownMenus_.clear();
    for (const Menu& entry : menus_) {
        if ((!filialId_ || entry.filial.id == *filialId_) && (!categoryId_ || entry.menuCategoryId == *categoryId_)) {
            shownMenus_.append(entry);
        }
    }
}

void MenuController::selectFilial(std::optional<int> filialId)
{
    loading->showLoading();
    filialId_ = filialId;
    // A category of the branch left would show nothing, and "add" would put an entry of this
    // branch into it.
    if (categoryId_) {
        // With no branch chosen this is false, so going back to all branches drops the category as
        // well.
        const bool ofThisBranch =
            filialId_ && std::any_of(categories_.cbegin(), categories_.cend(), [this](const MenuCategory& category) {
                return category.id == *categoryId_ && category.filial.id == *filialId_;
            });
        if (!ofThisBranch) {
            categoryId_.reset();
        }
    }
    applyFilter();
    loading->hideLoading();
    update();
}

void MenuController::selectMenuCategory(std::optional<int> categoryId)
{
    loading->showLoading();
    categoryId_ = categoryId;
    applyFilter();
    loading->hideLoading();
    update();
}

void MenuController::clearFilter()
{
    clearData();
    // clearData empties just the price, item and department; the new form also drops the entry
    // being edited, the branch, the category and the status.
    form_ = MenuForm{};
    filialId_.reset();
    categoryId_.reset();
    applyFilter();
    update();
}

void MenuController::routeToCreate()
{
    // Both are needed because a new entry takes its branch and category from the page's filter.
    if (!filialId_ || !categoryId_) {
        loading->showError(i18n::tr("select filial and menu category"));
        return;
    }
    form_ = MenuForm{};
    form_.filialId = filialId_;
    form_.categoryId = categoryId_;
    update();
    emit dialogWanted(false);
}

void MenuController::routeToEdit(int index)
{
    if (index < 0 || index >= shownMenus_.size()) {
        return;
    }
    // The entry is a reference into shownMenus_, so all that the form needs is copied from it
    // before update() and the signal let other code run.
    const Menu& entry = shownMenus_.at(index);
    form_ = MenuForm{};
    form_.editing = entry;
    form_.item = entry.product;
    form_.price = formats::decimalText(entry.price);
    form_.departmentId = entry.departmentId;
    form_.filialId = entry.filial.id;
    form_.categoryId = entry.menuCategoryId;
    form_.status = entry.status;
    update();
    emit dialogWanted(true);
}

void MenuController::setItem(const Product& item)
{
    form_.item = item;
    update();
}

void MenuController::setPrice(const QString& price)
{
    form_.price = price;
    update();
}

void MenuController::setDepartment(std::optional<int> departmentId)
{
    form_.departmentId = departmentId;
    update();
}

void MenuController::setActive(bool on)
{
    form_.status = on ? active : inactive;
    update();
}

// Returns the translation key of the first problem found, or none if the form can be sent. Missing
// fields come before the number check, and the price is read in the C locale whatever the
// interface language: "12.5" passes, "abc" does not.
std::optional<QString> MenuController::refusal() const
{
    if (form_.price.isEmpty() || !form_.item || !form_.departmentId) {
        return QStringLiteral("fill required field");
    }
    bool isNumber = false;
    QLocale::c().toDouble(form_.price, &isNumber);
    if (!isNumber) {
        return QStringLiteral("incorrect format price");
    }
    return std::nullopt;
}

// Call it only after refusal() has returned none, since the item and the department are
// dereferenced unchecked. An id of 0 marks a new entry, and save picks between store and update by
// it. A new entry is sent as active whatever status the form holds.
Menu MenuController::entryOfForm() const
{
    Menu entry;
    entry.id = form_.editing ? form_.editing->id : 0;
    entry.product = *form_.item;
    entry.departmentId = *form_.departmentId;
    entry.price = QLocale::c().toDouble(form_.price);
    entry.filial = filialWithId(form_.filialId).value_or(Filial{});
    entry.menuCategoryId = form_.categoryId.value_or(0);
    entry.status = form_.editing ? form_.status : active;
    return entry;
}

void MenuController::save(std::function<void()> done)
{
    loading->showLoading();
    if (const auto message = refusal()) {
        loading->showError(i18n::tr(*message));
        loading->hideLoading();
        return;
    }
    // Taken from the form before anything is sent, because the saved step below empties the form.
    const Menu entry = entryOfForm();
    const auto saved = [this] {
        clearData();
        form_.editing.reset();
    };
    // A refused or failed save leaves the dialog open.
    if (entry.id) {
        sendThenReload(rest->menuUpdate(entry.id, bodyOf(entry)), saved, std::move(done));
    } else {
        sendThenReload(rest->menuStore(bodyOf(entry)), saved, std::move(done));
    }
}

// Sends the call; on an answer it runs `sent`, reloads the menu list and passes `done` on to run
// after the reload.
void MenuController::sendThenReload(RestCall<QJsonValue> call, std::function<void()> sent, std::function<void()> done)
{
    // The spinner stays until the list is in again (reload hides it); a call that ends without an
    // answer to use takes it down itself.
    auto reloading = std::make_shared<bool>(false);
    std::move(call)
        .then(this,
              [this, reloading, sent = std::move(sent), done = std::move(done)](const ResponseData<QJsonValue>&) {
                  *reloading = true;
                  if (sent) {
                      sent();
                  }
                  reload(done);
              })
        .finally([this, reloading] {
            if (!*reloading) {
                loading->hideLoading();
            }
        });
}

void MenuController::reload(std::function<void()> then)
{
    // The page's branch and category are applied again as the list arrives.
    loadList([this, then = std::move(then)] {
        loading->hideLoading();
        if (then) {
            then();
        }
    });
}

void MenuController::cancel()
{
    // The edited entry is dropped first, so that the update() inside clearData already finds the
    // form without it.
    form_.editing.reset();
    clearData();
}

void MenuController::switchStatus(int index)
{
    if (index < 0 || index >= shownMenus_.size()) {
        return;
    }
    // A copy is changed, so the list keeps the old status until the reload. Any status other than
    // active is switched to active.
    Menu changed = shownMenus_.at(index);
    changed.status = changed.status == active ? inactive : active;
    loading->showLoading();
    sendThenReload(rest->menuUpdate(changed.id, bodyOf(changed)), {}, {});
    // Until the answer the tiles show what the server holds: a refused change leaves them right.
    update();
}

void MenuController::deleteMenu(int id)
{
    loading->confirmation(this, [this, id](std::optional<bool> answer) {
        // Only an explicit yes deletes; a "no" and a dialog closed without an answer both end
        // here.
        if (answer != std::optional<bool>(true)) {
            return;
        }
        loading->showLoading();
        sendThenReload(rest->menuDelete(id), [this] { clearData(); }, {});
    });
}

// Leaves the edited entry, branch, category and status of the form alone; callers that must drop
// those do it themselves.
void MenuController::clearData()
{
    form_.price.clear();
    form_.item.reset();
    form_.departmentId.reset();
    update();
}

// Builds the form fields from the entry's JSON, limited to the listed keys; the id is not among
// them and goes to menuUpdate separately. The price is replaced by its decimalText form, the same
// text routeToEdit puts into the dialog.
FormBody MenuController::bodyOf(const Menu& entry)
{
    const QJsonObject members = entry.toJson();
    FormBody form;
    for (const char* key : {"product_id", "department_id", "price", "menu_category_id", "type", "filial_id", "status"}) {
        const QString name = QString::fromLatin1(key);
        form.fields.append({name, name == QLatin1String("price") ? QJsonValue(formats::decimalText(entry.price))
                                                                 : members.value(name)});
    }
    return form;
}
