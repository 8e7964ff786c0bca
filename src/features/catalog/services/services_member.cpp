/*
 * Describes services to the shared catalog code: how they are listed, searched, edited and sent. A
 * service has a single name instead of one per language, so the name is an ordinary text field
 * here and the shared name helpers are not used. Name, type and price pass as plain texts from the
 * record to the form and from the form to the JSON, under the same keys all the way.
 */
#include "features/catalog/catalog_members.h"
#include "utils/translations.h"

#include <QJsonObject>

const CatalogMember& servicesMember()
{
    // Made once, on the first call; later calls return the same object.
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("ServicesController");
        m.titles = {QStringLiteral("service"), QStringLiteral("service create"), QStringLiteral("service edit")};
        m.routes = {QStringLiteral("/services"), QStringLiteral("/services/create"),
                    QStringLiteral("/services/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("sselect ervice");
        // The position decides the role: list, single record, store, update, delete. The plural
        // "services" is the call in the single record's place.
        m.operations =
            CatalogOperations::of(&RestClient::servicesList, &RestClient::services, &RestClient::servicesStore,
                                  &RestClient::servicesUpdate, &RestClient::servicesDelete);
        // The type column shows the stored word as it is, such as "fast"; the translated word
        // appears in the dropdown's options.
        m.columns = {{.captionKey = QStringLiteral("name"),
                      .text = fromRecord<Service>([](const Service& r) { return r.name; })},
                     {.captionKey = QStringLiteral("type"),
                      .text = fromRecord<Service>([](const Service& r) { return r.type; })},
                     {.captionKey = QStringLiteral("price"),
                      .text = fromRecord<Service>([](const Service& r) { return r.price; })}};
        m.searchKey = fromRecord<Service>([](const Service& r) { return r.name; });
        // The keys used here must match those in fill and body, or an input would open empty or
        // its text would not be sent.
        m.fields = {CatalogField::text({.key = QStringLiteral("name"),
                                        .captionKey = QStringLiteral("name"),
                                        .hintKey = QStringLiteral("name"),
                                        .required = true}),
                    CatalogField::dropdown({.key = QStringLiteral("type"),
                                            .captionKey = QStringLiteral("type"),
                                            .hintKey = QStringLiteral("select type"),
                                            .required = true,
                                            // The word itself is the type the server keeps.
                                            .options =
                                                [] {
                                                    // Each entry pairs the stored word with its caption.
                                                    // The list is made inside a function, so captions
                                                    // are translated when the options are asked for;
                                                    // built directly, they would keep the language in
                                                    // use when this member was first made.
                                                    return QList<OptionEntry>{
                                                        {QStringLiteral("fast"), i18n::tr("fast")},
                                                        {QStringLiteral("slow"), i18n::tr("slow")}};
                                                }}),
                    CatalogField::number({.key = QStringLiteral("price"),
                                          .captionKey = QStringLiteral("price"),
                                          .hintKey = QStringLiteral("price"),
                                          .required = true})};
        m.fill = fromRecord<Service>([](const Service& r) {
            CatalogForm form;
            // Nothing is converted, so a stored type must equal one of the option words, "fast" or
            // "slow", to match an entry in the dropdown.
            form.texts = {
                {QStringLiteral("name"), r.name}, {QStringLiteral("type"), r.type}, {QStringLiteral("price"), r.price}};
            return form;
        });
        // The price is sent as the text in the input: "5000" goes as a JSON string, not as a
        // number.
        m.body = [](const CatalogForm& form) {
            return QJsonObject{{QStringLiteral("name"), form.text(QStringLiteral("name"))},
                               {QStringLiteral("type"), form.text(QStringLiteral("type"))},
                               {QStringLiteral("price"), form.text(QStringLiteral("price"))}};
        };
        return m;
    }();
    return member;
}
