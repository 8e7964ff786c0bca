/*
 * Reads a table and picks its name by language. The branch comes as an id, so a KnownBranches
 * holding it must be alive on this thread.
 */
#include "repository/models/catalog/tables.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/known_branches.h"
#include "repository/models/catalog/localized_name.h"

Tables Tables::read(const JsonValue& value)
{
    const JsonFields json(value, "Tables");
    Tables table;
    table.id = json.requiredInt("id");
    table.nameUz = json.requiredText("name_uz");
    table.nameRu = json.requiredText("name_ru");
    table.nameEn = json.requiredText("name_en");
    table.filial = branchById(json, "filial_id");
    // Nothing is taken from this call; coming last, it runs only once the branch is found.
    json.validateOptionalText("image");
    return table;
}

Tables Tables::fromJson(const QJsonObject& json)
{
    return readFromQJson<Tables>(json);
}

std::optional<QString> Tables::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEn);
}
