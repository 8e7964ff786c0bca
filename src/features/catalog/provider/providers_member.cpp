/*
 * Describes providers to the shared catalog code: routes, server calls, fields and the conversions
 * between record, form and JSON. The phone needs the most care: fill cuts the country code off,
 * check judges what the user typed, and body puts the code back before sending.
 */
#include "features/catalog/catalog_members.h"
#include "features/catalog/catalog_names.h"

#include <QJsonObject>

namespace {

// The country code the stored phone starts with and the form leaves out.
const QString countryCode = QStringLiteral("998");

// Both check and body read the phone through here, so the text that is judged is the text that is
// sent: "90 123 45 67" gives "901234567".
QString digitsOf(const CatalogForm& form)
{
    return form.text(QStringLiteral("phone")).remove(QLatin1Char(' '));
}

} // namespace

const CatalogMember& providersMember()
{
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("ProvidersController");
        m.titles = {QStringLiteral("providers"), QStringLiteral("providers create"), QStringLiteral("providers edit")};
        // The provider list has always opened its edit page under this name.
        m.routes = {QStringLiteral("/providers"), QStringLiteral("/providers/create"),
                    QStringLiteral("/droviders/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select provider");
        // The functions are given by role: list, single record, store, update, delete.
        m.operations =
            CatalogOperations::of(&RestClient::providerList, &RestClient::provider, &RestClient::providerStore,
                                  &RestClient::providerUpdate, &RestClient::providerDelete);
        m.names = fromRecord<Provider>([](const Provider& r) { return LocalizedNames{r.nameUz, r.nameRu, r.nameEn}; });
        m.columns = {catalog_names::column()};
        // Made from m.names, which must therefore be set before this line.
        m.searchKey = catalog_names::searchKey(m.names);
        m.fields = {CatalogField::names(),
                    CatalogField::phone({.key = QStringLiteral("phone"),
                                         .captionKey = QStringLiteral("phone"),
                                         .hintKey = QStringLiteral("phone")}),
                    CatalogField::text({.key = QStringLiteral("address"),
                                        .captionKey = QStringLiteral("address"),
                                        .hintKey = QStringLiteral("enter address")}),
                    CatalogField::textArea({.key = QStringLiteral("desc"),
                                            .captionKey = QStringLiteral("description"),
                                            .hintKey = QStringLiteral("description")})};
        // The phone is cut by length without comparing the prefix: "998901234567" shows as
        // "901234567".
        m.fill = fromRecord<Provider>([](const Provider& r) {
            CatalogForm form = catalog_names::form({r.nameUz, r.nameRu, r.nameEn});
            // A stored phone too short to hold the country code shows as no phone.
            form.texts.insert(QStringLiteral("phone"), r.phone.value_or(QString()).mid(countryCode.size()));
            form.texts.insert(QStringLiteral("address"), r.address.value_or(QString()));
            // The form calls this text "desc" while the JSON calls it "description"; body does the
            // renaming.
            form.texts.insert(QStringLiteral("desc"), r.description.value_or(QString()));
            return form;
        });
        // Returns the message key of a refusal, or nothing when the form may be saved. An empty
        // phone passes, as it is optional. Length is counted without spaces: "90 123 45" has 7
        // characters and is refused, "90 123 45 67" has 9 and passes.
        m.check = [](const CatalogForm& form) -> std::optional<QString> {
            const QString digits = digitsOf(form);
            if (!digits.isEmpty() && digits.size() <= 8) {
                return QStringLiteral("incorrect format phone");
            }
            return std::nullopt;
        };
        m.body = [](const CatalogForm& form) {
            QJsonObject body = catalog_names::body(form);
            // The reverse of the cut in fill. An empty input is sent as "998" alone, which fill
            // shows as an empty phone again.
            body.insert(QStringLiteral("phone"), countryCode + digitsOf(form));
            body.insert(QStringLiteral("address"), form.text(QStringLiteral("address")));
            body.insert(QStringLiteral("description"), form.text(QStringLiteral("desc")));
            return body;
        };
        return m;
    }();
    return member;
}
