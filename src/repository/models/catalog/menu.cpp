/*
 * Converts a menu entry between JSON and a record, in two different shapes. Reading takes the
 * product nested and looks the branch up by id, so it needs a KnownBranches on this thread;
 * writing sends both as ids and leaves out the entry's own id.
 */
#include "repository/models/catalog/menu.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/known_branches.h"

Menu Menu::read(const JsonValue& value)
{
    const JsonFields json(value, "Menu");
    Menu menu;
    menu.id = json.requiredInt("id");
    menu.product = json.record<Product>("product");
    menu.departmentId = json.requiredInt("department_id");
    menu.price = json.requiredReal("price");
    menu.filial = branchById(json, "filial_id");
    menu.menuCategoryId = json.requiredInt("menu_category_id");
    menu.status = json.requiredText("status");
    return menu;
}

Menu Menu::fromJson(const QJsonObject& json)
{
    return readFromQJson<Menu>(json);
}

QJsonObject Menu::toJson() const
{
    // The price is the entry's own, not product.price, while "type" is the product's: one sent
    // without a type was read as 1 and goes out as 1.
    return QJsonObject{{QStringLiteral("product_id"), product.id}, {QStringLiteral("department_id"), departmentId},
                       {QStringLiteral("price"), price},           {QStringLiteral("menu_category_id"), menuCategoryId},
                       {QStringLiteral("type"), product.type},     {QStringLiteral("filial_id"), filial.id},
                       {QStringLiteral("status"), status}};
}
