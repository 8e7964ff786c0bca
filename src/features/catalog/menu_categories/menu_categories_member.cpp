#include "features/catalog/catalog_filials.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/catalog_names.h"

#include <QJsonObject>

// The groups of a branch's menu that the terminals show as tabs: three names, a branch and a
// picture, sent as a multipart form.
const CatalogMember& menuCategoriesMember()
{
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("MenuCategoryController");
        m.titles = {QStringLiteral("menu category"), QStringLiteral("menu category create"),
                    QStringLiteral("menu category edit")};
        m.routes = {QStringLiteral("/menu-category"), QStringLiteral("/menu-category/create"),
                    QStringLiteral("/menu-category/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select menu category");
        m.operations = CatalogOperations::of(&RestClient::menuCategoryList, &RestClient::menuCategory,
                                             &RestClient::menuCategoryStore, &RestClient::menuCategoryUpdate,
                                             &RestClient::menuCategoryDelete);
        m.names = fromRecord<MenuCategory>([](const MenuCategory& r) {
            return LocalizedNames{r.nameUz, r.nameRu, r.nameEn};
        });
        // One name column whatever the title mode.
        m.columns = {{.captionKey = QStringLiteral("name"), .text = catalog_names::searchKey(m.names)}};
        m.searchKey = catalog_names::searchKey(m.names);
        // A category without a branch would make every later category list unreadable (each is
        // read with its branch): the branch is required.
        m.fields = {CatalogField::names(),
                    CatalogField::dropdown({.key = QStringLiteral("filial_id"),
                                            .captionKey = QStringLiteral("filial"),
                                            .hintKey = QStringLiteral("select filial"),
                                            .required = true,
                                            .options = catalog_filials::choices}),
                    CatalogField::image(QStringLiteral("image"))};
        // Each input shows its own language's name: a form saved unchanged sends what is stored.
        m.fill = fromRecord<MenuCategory>([](const MenuCategory& r) {
            CatalogForm form = catalog_names::form({r.nameUz, r.nameRu, r.nameEn});
            form.texts.insert(QStringLiteral("filial_id"), QString::number(r.filial.id));
            return form;
        });
        m.body = [](const CatalogForm& form) {
            QJsonObject body = catalog_names::body(form);
            body.insert(QStringLiteral("filial_id"), form.text(QStringLiteral("filial_id")).toInt());
            return body;
        };
        return m;
    }();
    return member;
}
