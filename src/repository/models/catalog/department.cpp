/*
 * Converts a department between JSON and a record and picks its name by language. The branch stays
 * a bare number here, so reading a department needs no KnownBranches, unlike reading a
 * MenuCategory.
 */
#include "repository/models/catalog/department.h"

#include "repository/json/json_fields.h"
#include "repository/json/json_write.h"
#include "repository/models/catalog/localized_name.h"

Department Department::read(const JsonValue& value)
{
    const JsonFields json(value, "Department");
    Department department;
    department.id = json.requiredInt("id");
    department.printer = json.optionalText("printer");
    // A missing language name becomes an empty text, so getProp returns an empty value for it and
    // none only for a key it does not know.
    department.nameUz = json.textOrEmpty("name_uz");
    department.nameEn = json.textOrEmpty("name_en");
    department.nameRu = json.textOrEmpty("name_ru");
    // Kept apart from the three language names: neither toJson nor getProp uses it.
    department.name = json.optionalText("name");
    department.filialId = json.requiredInt("filial_id");
    return department;
}

Department Department::fromJson(const QJsonObject& json)
{
    return readFromQJson<Department>(json);
}

QJsonObject Department::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},          {QStringLiteral("printer"), nullable(printer)},
                       {QStringLiteral("name_uz"), nameUz}, {QStringLiteral("name_en"), nameEn},
                       {QStringLiteral("name_ru"), nameRu}, {QStringLiteral("filial_id"), filialId}};
}

std::optional<QString> Department::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEn);
}
