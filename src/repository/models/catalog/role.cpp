/*
 * Reads a role and picks its name by language. getProp covers the three language names only: asked
 * for "name", it gives none, so the role's key must be taken from the field.
 */
#include "repository/models/catalog/role.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/localized_name.h"

Role Role::read(const JsonValue& value)
{
    const JsonFields json(value, "Role");
    return Role{json.requiredInt("id"), json.requiredText("nameUz"), json.requiredText("nameRu"),
                json.requiredText("nameEng"), json.requiredText("name")};
}

Role Role::fromJson(const QJsonObject& json)
{
    return readFromQJson<Role>(json);
}

std::optional<QString> Role::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEng);
}
