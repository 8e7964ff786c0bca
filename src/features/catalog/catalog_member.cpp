#include "features/catalog/catalog_member.h"

#include "config/globals.h"
#include "repository/models/catalog/localized_name.h"

QString LocalizedNames::inInterfaceLanguage() const
{
    return localizedName(QStringLiteral("name_") + globals().lang, uz, ru, en).value_or(QString());
}

QStringList CatalogField::requiredKeys() const
{
    switch (kind) {
    case Kind::names:
        return {QStringLiteral("name_uz"), QStringLiteral("name_ru"), QStringLiteral("name_en")};
    case Kind::pair:
        return {key, secondKey};
    default:
        return {key};
    }
}

QString CatalogMember::editPath() const
{
    QString path = routes.edit;
    path.chop(QStringLiteral(":id").size());
    return path;
}
