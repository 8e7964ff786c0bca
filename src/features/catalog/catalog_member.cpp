/*
 * Builds the form fields of a catalog member and answers which form texts a save needs. Each
 * factory wraps its settings in a type of its own, and that type, held in a variant, is what tells
 * the kinds apart later. CatalogController walks requiredKeys() before a save and uses editPath()
 * to open a record.
 */
#include "features/catalog/catalog_member.h"

#include "config/globals.h"
#include "repository/models/catalog/localized_name.h"

QString LocalizedNames::inInterfaceLanguage() const
{
    // The language code completes the key, so "uz" asks for "name_uz"; if no name comes back, the
    // result is an empty text.
    return localizedName(QStringLiteral("name_") + globals().lang, uz, ru, en).value_or(QString());
}

CatalogField CatalogField::names(const QString& englishHintKey, SingleTitleInput singleTitle)
{
    return CatalogField(Names{englishHintKey, std::move(singleTitle)});
}

CatalogField CatalogField::text(Line line)
{
    // Text, Number and Phone hold the same Line, so the wrapper alone marks the kind.
    return CatalogField(Text{std::move(line)});
}

CatalogField CatalogField::number(Line line)
{
    return CatalogField(Number{std::move(line)});
}

CatalogField CatalogField::phone(Line line)
{
    return CatalogField(Phone{std::move(line)});
}

CatalogField CatalogField::password(Line line)
{
    return CatalogField(Password{std::move(line)});
}

CatalogField CatalogField::barcode(Line line)
{
    return CatalogField(Barcode{std::move(line)});
}

CatalogField CatalogField::values(Line line)
{
    return CatalogField(Values{std::move(line)});
}

CatalogField CatalogField::textArea(TextArea area)
{
    return CatalogField(std::move(area));
}

CatalogField CatalogField::dropdown(Dropdown dropdown)
{
    return CatalogField(std::move(dropdown));
}

CatalogField CatalogField::pair(Pair pair)
{
    return CatalogField(std::move(pair));
}

CatalogField CatalogField::image(const QString& key)
{
    return CatalogField(Image{key});
}

CatalogField CatalogField::textAndCheck(Line line, const QString& checkKey)
{
    return CatalogField(TextAndCheck{std::move(line), checkKey});
}

CatalogField CatalogField::textAndButton(Line line, const QString& icon, std::function<void(CatalogController&)> action)
{
    return CatalogField(TextAndButton{std::move(line), icon, std::move(action)});
}

QStringList CatalogField::requiredKeys() const
{
    return std::visit(
        [](const auto& field) -> QStringList {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, Names>) {
                // All three even in single-title mode, where CatalogController::validate() copies
                // the one typed name into the others.
                return {QStringLiteral("name_uz"), QStringLiteral("name_ru"), QStringLiteral("name_en")};
            } else if constexpr (requires { field.line; }) {
                // Taken by any kind with a member called line, so a new kind built around a Line
                // gets its required check without a change here.
                return field.line.required ? QStringList{field.line.key} : QStringList{};
            } else if constexpr (std::is_same_v<Field, Dropdown>) {
                return field.required ? QStringList{field.key} : QStringList{};
            } else if constexpr (std::is_same_v<Field, Pair>) {
                return field.required ? QStringList{field.key, field.secondKey} : QStringList{};
            } else {
                // A text area or a picture is never needed for a save.
                return {};
            }
        },
        kind_);
}

QString CatalogMember::editPath() const
{
    QString path = routes.edit;
    // Cuts three characters without looking at them, so the route must end in ":id":
    // "/attribute/edit/:id" becomes "/attribute/edit/".
    path.chop(QStringLiteral(":id").size());
    return path;
}
