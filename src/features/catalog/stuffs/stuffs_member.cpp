/*
 * Describes the stuffs catalog as data and callbacks from which the shared list and form pages are
 * built. It starts from the products member, reusing its names, columns and search key, and wraps
 * its fill and body functions to carry one more flag. That flag passes through the form as the
 * text "true" or "false": fill writes it from the record, the checkbox edits it, and body turns it
 * into a JSON boolean.
 */
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/product_texts.h"
#include "features/catalog/stuffs/stuffs_controller.h"

#include <QJsonObject>

namespace {

// One key for the checkbox, the form text and the JSON field; fill, the field list and body must
// agree on it.
const QString itemsConsumption = QStringLiteral("items_consumption");

} // namespace

// Stuffs are products of another type on the server: the same record, list and form, without
// barcode generation, with the items-consumption flag and the button of the recipe.
const CatalogMember& stuffsMember()
{
    static const CatalogMember member = [] {
        const CatalogMember& products = productsMember();
        CatalogMember m;
        // StuffsController::find looks the controller up by this same string, so the two must
        // change together.
        m.controller = QStringLiteral("StuffsController");
        m.titles = {QStringLiteral("stuffs"), QStringLiteral("stuffs create"), QStringLiteral("stuffs edit")};
        m.routes = {QStringLiteral("/stuffs"), QStringLiteral("/stuffs/create"), QStringLiteral("/stuff/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select stuff");
        m.operations = CatalogOperations::of(&RestClient::stuffList, &RestClient::stuff, &RestClient::stuffStore,
                                             &RestClient::stuffUpdate, &RestClient::stuffDelete);
        m.names = products.names;
        m.columns = products.columns;
        m.searchKey = products.searchKey;
        m.fields = {CatalogField::names(QStringLiteral("name en"), {.captionKey = QStringLiteral("name uz")}),
                    priceField(),
                    CatalogField::textAndButton({.key = QStringLiteral("barcode"),
                                                 .captionKey = QStringLiteral("barcode"),
                                                 .hintKey = QStringLiteral("enter barcode")},
                                                QStringLiteral("list"),
                                                [](CatalogController& controller) {
                                                    // The field's callback gets the base type; with a
                                                    // controller of another class the button does
                                                    // nothing.
                                                    if (auto* stuffs = qobject_cast<StuffsController*>(&controller)) {
                                                        stuffs->routeStructure();
                                                    }
                                                }),
                    unitField(unitsOf<StuffsController>()),
                    CatalogField::textAndCheck({.key = QStringLiteral("ikpu_code"),
                                                .captionKey = QStringLiteral("ikpu code"),
                                                .hintKey = QStringLiteral("ikpu code")},
                                               itemsConsumption),
                    pictureField()};
        // Captured by value, the products' fill runs first and its form then gets the flag added.
        m.fill = [fill = products.fill](const CatalogRecord& record) {
            CatalogForm form = fill(record);
            form.texts.insert(itemsConsumption,
                              record.as<Product>().itemsConsumption ? QStringLiteral("true") : QStringLiteral("false"));
            return form;
        };
        m.body = [body = products.body](const CatalogForm& form) {
            QJsonObject fields = body(form);
            // Only the exact text "true" sends true; other texts send false.
            fields.insert(itemsConsumption, form.text(itemsConsumption) == QLatin1String("true"));
            return fields;
        };
        m.makeController = [](const CatalogMember& self) -> std::unique_ptr<CatalogController> {
            return std::make_unique<StuffsController>(self);
        };
        return m;
    }();
    return member;
}
