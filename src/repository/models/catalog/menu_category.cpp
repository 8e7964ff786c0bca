/*
 * Converts a menu category between JSON and a record and picks its name by language. The JSON
 * carries the branch as an id and the record holds the whole branch, so reading needs a
 * KnownBranches on this thread, while writing does not.
 */
#include "repository/models/catalog/menu_category.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/known_branches.h"
#include "repository/json/json_write.h"
#include "repository/models/catalog/localized_name.h"

MenuCategory MenuCategory::read(const JsonValue& value)
{
    const JsonFields json(value, "MenuCategory");
    MenuCategory category;
    category.id = json.requiredInt("id");
    category.nameUz = json.requiredText("name_uz");
    category.nameRu = json.requiredText("name_ru");
    category.nameEn = json.requiredText("name_en");
    // The branch is copied into the category, so the category outlives the KnownBranches it was
    // read under. An unknown id throws, and no category is returned.
    category.filial = branchById(json, "filial_id");
    category.image = json.optionalText("image");
    return category;
}

MenuCategory MenuCategory::fromJson(const QJsonObject& json)
{
    return readFromQJson<MenuCategory>(json);
}

QJsonObject MenuCategory::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name_uz"), nameUz},
                       {QStringLiteral("name_ru"), nameRu},
                       {QStringLiteral("name_en"), nameEn},
                       {QStringLiteral("filial_id"), filial.id},
                       {QStringLiteral("image"), nullable(image)}};
}

std::optional<QString> MenuCategory::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEn);
}
