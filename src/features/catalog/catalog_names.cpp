/*
 * Carries a record's three names between LocalizedNames, the form's texts and the request body.
 * The form, of and body functions rely on the same three keys, so a key changed in one must change
 * in the others.
 */
#include "features/catalog/catalog_names.h"

namespace catalog_names {

CatalogColumn column()
{
    return {.kind = CatalogColumn::Kind::names};
}

CatalogForm form(const LocalizedNames& names)
{
    CatalogForm form;
    form.texts.insert(QStringLiteral("name_uz"), names.uz);
    form.texts.insert(QStringLiteral("name_ru"), names.ru);
    form.texts.insert(QStringLiteral("name_en"), names.en);
    return form;
}

LocalizedNames of(const CatalogForm& form)
{
    return {form.text(QStringLiteral("name_uz")), form.text(QStringLiteral("name_ru")),
            form.text(QStringLiteral("name_en"))};
}

QJsonObject body(const CatalogForm& form)
{
    const LocalizedNames names = of(form);
    return {{QStringLiteral("name_uz"), names.uz},
            {QStringLiteral("name_ru"), names.ru},
            {QStringLiteral("name_en"), names.en}};
}

std::function<QString(const CatalogRecord&)> searchKey(std::function<LocalizedNames(const CatalogRecord&)> names)
{
    // The getter is moved into the closure because the closure outlives this call. It must already
    // be set: calling an empty std::function throws std::bad_function_call.
    return [names = std::move(names)](const CatalogRecord& record) { return names(record).inInterfaceLanguage(); };
}

} // namespace catalog_names
