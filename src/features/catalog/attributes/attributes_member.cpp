/*
 * Describes the attribute catalog as one CatalogMember, which the shared pages and
 * CatalogController run on. The fill and body functions are the two ends of an edit: fill turns a
 * loaded record into form texts and values, and body turns the form back into the JSON to send.
 * Both have to use the keys given to the fields, because a key the form does not hold reads as an
 * empty text.
 */
#include "features/catalog/catalog_members.h"

#include <QJsonArray>
#include <QJsonObject>

const CatalogMember& attributesMember()
{
    // Built on the first call and kept until the program ends, since CatalogController holds a
    // reference to it, not a copy.
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("AttributesController");
        m.titles = {QStringLiteral("attributes"), QStringLiteral("attribute create"), QStringLiteral("attribute edit")};
        m.routes = {QStringLiteral("/attributes"), QStringLiteral("/attributes/create"),
                    QStringLiteral("/attribute/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select attribute");
        m.operations =
            CatalogOperations::of(&RestClient::attributeList, &RestClient::attribute, &RestClient::attributeStore,
                                  &RestClient::attributeUpdate, &RestClient::attributeDelete);
        m.columns = {{.captionKey = QStringLiteral("name"),
                      .text = fromRecord<Attributes>([](const Attributes& r) { return r.name; })}};
        m.searchKey = fromRecord<Attributes>([](const Attributes& r) { return r.name; });
        m.searchesByButton = true;
        m.fields = {CatalogField::text({.key = QStringLiteral("name"),
                                        .captionKey = QStringLiteral("name"),
                                        .hintKey = QStringLiteral("name"),
                                        .required = true}),
                    CatalogField::values({.key = QStringLiteral("value"),
                                          .captionKey = QStringLiteral("value"),
                                          .hintKey = QStringLiteral("value")})};
        m.fill = fromRecord<Attributes>([](const Attributes& r) {
            CatalogForm form;
            form.texts.insert(QStringLiteral("name"), r.name);
            // A record without a value list opens with an empty one.
            for (const AttributeValue& value : r.values.value_or(QList<AttributeValue>{})) {
                form.values.append(value.name);
            }
            return form;
        });
        m.body = [](const CatalogForm& form) {
            // Sends the values already added; text still standing in the "value" input is not part
            // of them.
            return QJsonObject{{QStringLiteral("name"), form.text(QStringLiteral("name"))},
                               {QStringLiteral("values"), QJsonArray::fromStringList(form.values)}};
        };
        return m;
    }();
    return member;
}
