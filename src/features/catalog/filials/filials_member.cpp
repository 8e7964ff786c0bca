#include "config/globals.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/catalog_names.h"

#include <QJsonObject>

const CatalogMember& filialsMember()
{
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("FilialsController");
        m.titles = {QStringLiteral("filial"), QStringLiteral("filial create"), QStringLiteral("filial edit")};
        m.routes = {QStringLiteral("/filials"), QStringLiteral("/filials/create"), QStringLiteral("/filials/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select filial");
        m.operations = CatalogOperations::of(&RestClient::filialList, &RestClient::filial, &RestClient::filialStore,
                                             &RestClient::filialUpdate, &RestClient::filialDelete);
        m.names = fromRecord<Filial>([](const Filial& r) { return LocalizedNames{r.nameUz, r.nameRu, r.nameEng}; });
        m.columns = {catalog_names::column()};
        m.searchKey = catalog_names::searchKey(m.names);
        m.fields = {CatalogField::names()};
        // In single-title mode the one name input shows the name the list shows, the one in the
        // interface language; with three inputs each shows its own name.
        m.fill = [names = m.names](const CatalogRecord& record) {
            const LocalizedNames stored = names(record);
            return catalog_names::form({globals().singleTitle ? stored.inInterfaceLanguage() : stored.uz, stored.ru,
                                        stored.en});
        };
        // The auth service keeps branches under its own keys.
        m.body = [](const CatalogForm& form) {
            const LocalizedNames names = catalog_names::of(form);
            const auto& user = globals().currentUser;
            return QJsonObject{{QStringLiteral("nameUz"), names.uz},
                               {QStringLiteral("nameRu"), names.ru},
                               {QStringLiteral("nameEng"), names.en},
                               {QStringLiteral("companyId"), user ? user->company.id : 0}};
        };
        // Every screen that offers branches reads them from the session: keep it current.
        m.listLoaded = [](const QList<CatalogRecord>& records) {
            QList<Filial> filials;
            for (const CatalogRecord& record : records) {
                filials.append(record.as<Filial>());
            }
            globals().filialList = filials;
        };
        return m;
    }();
    return member;
}
