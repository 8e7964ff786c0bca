/*
 * Describes the measurement catalog as data: titles, routes, REST calls, columns and form
 * handling. The description is built on the first call, and later calls return that same const
 * object, so a reference to it stays valid until the program's static objects are destroyed.
 */
#include "features/catalog/catalog_members.h"
#include "features/catalog/catalog_names.h"

const CatalogMember& measurementsMember()
{
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("MeasurementsController");
        m.titles = {QStringLiteral("measurement"), QStringLiteral("measurement create"),
                    QStringLiteral("measurement edit")};
        m.routes = {QStringLiteral("/measurements"), QStringLiteral("/measurements/create"),
                    QStringLiteral("/measurements/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select mesurement");
        m.operations =
            CatalogOperations::of(&RestClient::measurementList, &RestClient::measurement, &RestClient::measurementStore,
                                  &RestClient::measurementUpdate, &RestClient::measurementDelete);
        // Must be set before the lines below: the search key and the form filler are both made
        // from m.names.
        m.names = fromRecord<Measure>([](const Measure& r) { return LocalizedNames{r.nameUz, r.nameRu, r.nameEn}; });
        m.columns = {catalog_names::column()};
        m.searchKey = catalog_names::searchKey(m.names);
        m.fields = {CatalogField::names()};
        // Captures its own copy of names, because m is a local of this building lambda and must
        // not be referred to later.
        m.fill = [names = m.names](const CatalogRecord& record) { return catalog_names::form(names(record)); };
        m.body = catalog_names::body;
        return m;
    }();
    return member;
}
