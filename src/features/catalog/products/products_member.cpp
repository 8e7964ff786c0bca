/*
 * Builds the description by which the shared catalog code lists, searches, edits and saves
 * products. A record becomes form texts through fill, the user edits them, and body turns them
 * into the JSON that is sent. The two functions meet only through the text keys, so a key changed
 * in one must change in the other and in the field that edits it.
 */
#include "utils/formats.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/catalog_names.h"
#include "features/catalog/products/product_texts.h"
#include "features/catalog/products/products_controller.h"

#include <QJsonObject>

namespace {

// Id 0 stands for nothing chosen and gives an empty text, which idOrNull later turns into null; 5
// gives "5".
QString idText(int id)
{
    return id ? QString::number(id) : QString();
}

// "12" becomes the number 12. An empty text, one that is not a whole number or one too large for
// int fails the conversion and becomes null.
QJsonValue idOrNull(const QString& text)
{
    bool ok = false;
    const int id = text.toInt(&ok);
    return ok ? QJsonValue(id) : QJsonValue(QJsonValue::Null);
}

}  // namespace

const CatalogMember& productsMember()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference,
    // as the page registration does.
    static const CatalogMember member = [] {
        CatalogMember m;
        // ProductsController::find() looks the controller up by this very text.
        m.controller = QStringLiteral("ProductsController");
        m.titles = {QStringLiteral("products"), QStringLiteral("product create"), QStringLiteral("product edit")};
        m.routes = {QStringLiteral("/products"), QStringLiteral("/products/create"),
                    QStringLiteral("/product/edit/:id")};
        m.noSelectionOnEdit = m.noSelectionOnDelete = QStringLiteral("select product");
        // The order gives each call its role: list, single record, store, update, delete.
        m.operations = CatalogOperations::of(&RestClient::productList, &RestClient::product, &RestClient::productStore,
                                             &RestClient::productUpdate, &RestClient::productDelete);
        m.names = fromRecord<Product>([](const Product& r) { return LocalizedNames{r.nameUz, r.nameRu, r.nameEn}; });
        m.columns = {{.captionKey = QStringLiteral("name"),
                      .text = fromRecord<Product>([](const Product& r) { return interfaceName(r); })},
                     {.captionKey = QStringLiteral("measurement"),
                      .text = fromRecord<Product>([](const Product& r) { return unitName(r); })}};
        // The same text as the first column, so a search matches the name the user sees.
        m.searchKey = fromRecord<Product>([](const Product& r) { return interfaceName(r); });
        m.searchesByButton = true;
        m.fields = {CatalogField::names(QStringLiteral("name en"), {.captionKey = QStringLiteral("name"),
                                                                    .hintKey = QStringLiteral("name"),
                                                                    .fieldName = QStringLiteral("name")}),
                    priceField(),
                    CatalogField::barcode({.key = QStringLiteral("barcode"),
                                           .captionKey = QStringLiteral("barcode"),
                                           .hintKey = QStringLiteral("enter barcode")}),
                    unitField(unitsOf<ProductsController>()),
                    CatalogField::text({.key = QStringLiteral("ikpu_code"),
                                        .captionKey = QStringLiteral("ikpu code"),
                                        .hintKey = QStringLiteral("ikpu code")}),
                    pictureField()};
        m.fill = fromRecord<Product>([](const Product& r) {
            CatalogForm form = catalog_names::form({r.nameUz, r.nameRu, r.nameEn});
            // A missing price shows as an empty input, not as zero.
            form.texts.insert(QStringLiteral("price"), r.price ? formats::decimalText(*r.price) : QString());
            // The unit is kept under "measurements" in the form but sent as "measurement_id".
            form.texts.insert(QStringLiteral("measurements"), r.measure ? idText(r.measure->id) : QString());
            // Carried into the form so that body can send it back. Without it, saving an edited
            // product would send a null department unless something else had filled the key.
            form.texts.insert(QStringLiteral("department_id"), r.department ? idText(r.department->id) : QString());
            // An unset barcode becomes an empty text and is also sent as one, unlike the ids,
            // which go as null.
            form.texts.insert(QStringLiteral("barcode"), r.barcode.value_or(QString()));
            form.texts.insert(QStringLiteral("ikpu_code"), r.ikpuCode.value_or(QString()));
            return form;
        });
        // The texts go as typed; the unit and the department as ids, none when not chosen.
        m.body = [](const CatalogForm& form) {
            // The names supply the first part of the body and the rest is added to it. The price
            // stays a string in the JSON.
            QJsonObject body = catalog_names::body(form);
            body.insert(QStringLiteral("measurement_id"), idOrNull(form.text(QStringLiteral("measurements"))));
            body.insert(QStringLiteral("department_id"), idOrNull(form.text(QStringLiteral("department_id"))));
            body.insert(QStringLiteral("price"), form.text(QStringLiteral("price")));
            body.insert(QStringLiteral("barcode"), form.text(QStringLiteral("barcode")));
            body.insert(QStringLiteral("ikpu_code"), form.text(QStringLiteral("ikpu_code")));
            return body;
        };
        // The pages and find() cast to ProductsController; a controller of another class would
        // make those casts give null.
        m.makeController = [](const CatalogMember& self) -> std::unique_ptr<CatalogController> {
            return std::make_unique<ProductsController>(self);
        };
        return m;
    }();
    return member;
}
