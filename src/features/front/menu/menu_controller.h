#pragma once

#include "features/base/base_utils.h"
#include "features/front/menu/menu_form.h"
#include "repository/http/http_request.h"
#include "repository/rest_call.h"
#include "repository/models/catalog/department.h"
#include "repository/models/catalog/menu.h"
#include "repository/models/catalog/menu_category.h"

#include <QList>

#include <functional>
#include <optional>

// The menu of each branch: the entries of a chosen branch and category as tiles, created and
// edited in a dialog, their status switched on the tile. The page's branch and category (the
// filter) and the dialog's form are kept apart.
class MenuController : public BaseUtils {
    Q_OBJECT
public:
    explicit MenuController(QObject* parent = nullptr);

    // The title, then the departments, the categories and the entries, one after the other.
    void onInit() override;

    const QList<Menu>& menuList() const { return menus_; }
    const QList<Menu>& shownMenus() const { return shownMenus_; }
    const QList<MenuCategory>& shownCategories() const { return shownCategories_; }
    // The departments of the form's branch.
    QList<Department> formDepartments() const;
    std::optional<int> filialId() const { return filialId_; }
    std::optional<int> categoryId() const { return categoryId_; }
    const MenuForm& form() const { return form_; }

    void loadList(std::function<void()> then = {});
    void loadMenuCategoryList(std::function<void()> then = {});
    void loadDeparmtmentList(std::function<void()> then = {});

    // The branch the page shows; a category of another branch is forgotten.
    void selectFilial(std::optional<int> filialId);
    // The category the page shows, within the chosen branch; none shows all of the branch.
    void selectMenuCategory(std::optional<int> categoryId);
    // The clear button: the form, the branch and the category forgotten.
    void clearFilter();

    // Prepares the form for a new entry of the chosen branch and category and asks for the dialog.
    void routeToCreate();
    // Fills the form from the shown entry at the index and asks for the dialog.
    void routeToEdit(int index);
    void setItem(const Product& item);
    void setPrice(const QString& price);
    void setDepartment(std::optional<int> departmentId);
    void setActive(bool active);
    // The dialog's save: checks the form, then creates or saves the entry; `done` runs once the
    // server took it and the list is loaded again.
    void save(std::function<void()> done);
    // The dialog's cancel.
    void cancel();
    // The tile's switch: the entry with the other status is sent at once. The tiles go on showing
    // the status the server holds until it answers.
    void switchStatus(int index);
    // Asks, then deletes the entry.
    void deleteMenu(int id);
    // Empties price, item and department.
    void clearData();

    // The multipart form an entry is sent as; the price as a decimal text ("12.0").
    static FormBody bodyOf(const Menu& entry);

signals:
    void dialogWanted(bool editing);

private:
    void applyFilter();
    // The form as an entry, or the message of what is missing.
    std::optional<QString> refusal() const;
    Menu entryOfForm() const;
    void reload(std::function<void()> then);
    // Sends a change; once the server took it, `sent` runs and the list is loaded again, then `done`.
    void sendThenReload(RestCall<QJsonValue> call, std::function<void()> sent, std::function<void()> done);

    QList<Menu> menus_;
    QList<Menu> shownMenus_;
    QList<MenuCategory> categories_;
    QList<MenuCategory> shownCategories_;
    QList<Department> departments_;
    std::optional<int> filialId_;
    std::optional<int> categoryId_;
    MenuForm form_;
};
