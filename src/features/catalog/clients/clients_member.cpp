/*
 * Describes clients to the shared catalog pages: titles, routes, server calls, list columns, form
 * fields and the conversions between record, form and request. A client record is turned into form
 * texts by fill, the fields edit those texts under the same keys, and body builds the request from
 * them. The description is built once, on first use, and shared as a constant afterwards.
 */
#include "features/catalog/catalog_members.h"

#include <QJsonObject>

const CatalogMember& clientsMember()
{
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("ClientsController");
        m.titles = {QStringLiteral("client"), QStringLiteral("client create"), QStringLiteral("client edit")};
        m.routes = {QStringLiteral("/clients"), QStringLiteral("/clients/create"), QStringLiteral("/clients/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select client");
        // The record, id and body types are deduced from these five methods, so their order
        // matters: list, one, store, update, delete.
        m.operations = CatalogOperations::of(&RestClient::clients, &RestClient::client, &RestClient::clientStore,
                                             &RestClient::clientUpdate, &RestClient::clientDelete);
        // The list shows row positions instead of client ids. No names getter is set for clients,
        // so a column of the names kind would have nothing to call here.
        m.numbersRows = true;
        m.columns = {{.captionKey = QStringLiteral("firstname"),
                      .text = fromRecord<Client>([](const Client& r) { return r.firstName; })},
                     {.captionKey = QStringLiteral("lastname"),
                      .text = fromRecord<Client>([](const Client& r) { return r.lastName; })},
                     {.captionKey = QStringLiteral("phone"),
                      .text = fromRecord<Client>([](const Client& r) { return r.phone; })}};
        // The key is the first name alone; the last name and phone take no part in it.
        m.searchKey = fromRecord<Client>([](const Client& r) { return r.firstName; });
        // Each key here must match one in fill and in body, or the input would open empty or its
        // text would not be sent. The passport is a single field holding two texts, so it has two
        // keys and two create limits, 2 for the series and 7 for the number.
        m.fields = {CatalogField::text({.key = QStringLiteral("firstname"),
                                        .captionKey = QStringLiteral("Clientname"),
                                        .hintKey = QStringLiteral("firstname"),
                                        .required = true}),
                    CatalogField::text({.key = QStringLiteral("lastname"),
                                        .captionKey = QStringLiteral("lastname"),
                                        .hintKey = QStringLiteral("lastname"),
                                        .required = true}),
                    CatalogField::text({.key = QStringLiteral("email"),
                                        .captionKey = QStringLiteral("email"),
                                        .hintKey = QStringLiteral("email")}),
                    CatalogField::text({.key = QStringLiteral("phone"),
                                        .captionKey = QStringLiteral("phone"),
                                        .hintKey = QStringLiteral("phone"),
                                        .required = true}),
                    CatalogField::pair({.key = QStringLiteral("passport_series"),
                                        .captionKey = QStringLiteral("Passport"),
                                        .hintKey = QStringLiteral("passport series"),
                                        .required = true,
                                        .secondKey = QStringLiteral("passport_number"),
                                        .secondHintKey = QStringLiteral("passport num"),
                                        .createMaxLength = 2,
                                        .secondCreateMaxLength = 7})};
        // fromRecord wraps a getter written for Client so that it accepts a CatalogRecord, which
        // is what the shared pages hold.
        m.fill = fromRecord<Client>([](const Client& r) {
            CatalogForm form;
            // A client without an email gets an empty text. The passport's series and number come
            // from separate record members and fill the two halves of the pair.
            form.texts = {{QStringLiteral("firstname"), r.firstName},
                          {QStringLiteral("lastname"), r.lastName},
                          {QStringLiteral("email"), r.email.value_or(QString())},
                          {QStringLiteral("phone"), r.phone},
                          {QStringLiteral("passport_series"), r.passportSeries},
                          {QStringLiteral("passport_number"), r.passportNumber}};
            return form;
        });
        m.body = [](const CatalogForm& form) {
            // The request's keys differ from the form's: firstname goes out as first_name and
            // lastname as last_name. Both passport halves travel joined under passport_series with
            // no separator, so "AB" and "1234567" are sent as "AB1234567", and there is no
            // passport_number key in the request.
            return QJsonObject{{QStringLiteral("email"), form.text(QStringLiteral("email"))},
                               {QStringLiteral("phone"), form.text(QStringLiteral("phone"))},
                               {QStringLiteral("passport_series"), form.text(QStringLiteral("passport_series")) +
                                                                       form.text(QStringLiteral("passport_number"))},
                               {QStringLiteral("first_name"), form.text(QStringLiteral("firstname"))},
                               {QStringLiteral("last_name"), form.text(QStringLiteral("lastname"))}};
        };
        return m;
    }();
    return member;
}
