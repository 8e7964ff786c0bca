#pragma once

#include "features/catalog/catalog_member.h"

// The parts every member with three names describes alike.
namespace catalog_names {

// The names column(s) of the list.
CatalogColumn column();
// The form texts "name_uz", "name_ru" and "name_en".
CatalogForm form(const LocalizedNames& names);
LocalizedNames of(const CatalogForm& form);
// "name_uz", "name_ru" and "name_en" as the server reads them.
QJsonObject body(const CatalogForm& form);
// The search key of such a member: the name in the interface language.
std::function<QString(const CatalogRecord&)> searchKey(std::function<LocalizedNames(const CatalogRecord&)> names);

} // namespace catalog_names
