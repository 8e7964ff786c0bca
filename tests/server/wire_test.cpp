// What every operation puts on the wire: method, path, query (the operation's own parameters
// after "domain" and "lang"), headers and body, against a recording server on loopback. One
// table; each row also answers with the operation's record, so a row passes only when the
// answer reaches the continuation read as that record.
#include "fixtures.h"
#include "recording_server.h"

#include "config/globals.h"
#include "repository/configure_client.h"
#include "constants/installation_settings.h"
#include "platform/device_id.h"
#include "repository/rest_client.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Issue = std::function<void(const RestClient&, QObject* context, bool* reached)>;

// Wraps a client call in the uniform Issue type, so that operations with different record types
// fit one table column. make(rest) starts the request; the generic continuation takes whatever
// response type results and keeps only whether it succeeded. reached is held as a plain pointer,
// so the bool must outlive the continuation.
template <class Make> Issue issue(Make make)
{
    return [make](const RestClient& rest, QObject* context, bool* reached) {
        make(rest).then(context, [reached](const auto& response) { *reached = response.succeeded(); });
    };
}

// Turns CALL(product(7)) into a lambda returning r.product(7). The lambda captures nothing, so
// arguments must be literals or built in place; a row that needs a local variable writes issue()
// out with a capture. Commas inside braces do not split the macro argument, because the
// operation's own parentheses enclose them.
#define CALL(expression) issue([](const RestClient& r) { return r.expression; })

// The picture every multipart row sends; its folder lives for the whole run.
QString imagePath()
{
    // Both locals are static: the first call creates the folder and the file, later calls return
    // the same path. dir must come before path, whose initializer uses it. The QFile closes when
    // the lambda returns, so the bytes are written before a request reads them.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("photo.png"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write("\x89PNG\r\n\x1a\nfake");
        return file;
    }();
    return path;
}

// The order of the fields matters, because rendered() joins the parts in the order they arrived
// and the expected strings are compared as text. With withImage false no picture path is given,
// and the rows built that way expect no image part.
FormBody form(QList<QPair<QString, QJsonValue>> fields, bool withImage = true)
{
    return FormBody{std::move(fields), withImage ? imagePath() : QString()};
}

FormBody productForm()
{
    return form({{"name_uz", "Non"},
                 {"name_ru", "Хлеб"},
                 {"name_en", "Bread"},
                 {"measurement_id", 1},
                 {"department_id", 2},
                 {"price", 12.5},
                 {"barcode", "4780001"},
                 {"ikpu_code", "0101"}});
}
const QString productFields = "name_uz=Non|name_ru=Хлеб|name_en=Bread|measurement_id=1|department_id=2|price=12.5|"
                              "barcode=4780001|ikpu_code=0101|image@photo.png";

// Appends one field to the product form. The picture is not part of the field list, so it still
// comes last on the wire, after items_consumption, and the boolean is expected as the word true.
FormBody stuffForm()
{
    FormBody body = productForm();
    body.fields.append({"items_consumption", true});
    return body;
}
const QString stuffFields = "name_uz=Non|name_ru=Хлеб|name_en=Bread|measurement_id=1|department_id=2|price=12.5|"
                            "barcode=4780001|ikpu_code=0101|items_consumption=true|image@photo.png";

// Shared by the menu category and table rows, for storing and updating alike; namedFields is its
// expected text.
FormBody namedForm()
{
    return form({{"name_uz", "a"}, {"name_ru", "b"}, {"name_en", "c"}, {"filial_id", 1}});
}
const QString namedFields = "name_uz=a|name_ru=b|name_en=c|filial_id=1|image@photo.png";

// One line without attributes and one with two, whose amounts 1 and 2 add up to the line's 3. Only
// the XL attribute has a barcode, so both shapes of an attribute are covered in one body.
QList<InvoiceLine> invoiceLines()
{
    Product product;
    product.id = 5;
    InvoiceLine plain{product, 1000, 2, 2, {}};
    InvoiceLine sized{
        product,
        1500,
        3,
        2,
        {InvoiceLineAttribute{{"size"}, {"XL"}, 1, "4780002"}, InvoiceLineAttribute{{"size"}, {"L"}, 2, ""}}};
    return {plain, sized};
}
// A barcode is not a member of its own: it is added as one more name and value. XL with 4780002
// becomes names size, barcode and values XL, 4780002, while L, which has none, keeps just size.
// The plain line has no attributes member at all.
const char* invoiceLinesJson = R"([{"product_id":5,"price":1000,"amount":2,"type":2},)"
                               R"({"product_id":5,"price":1500,"amount":3,"type":2,"attributes":[)"
                               R"({"names":["size","barcode"],"values":["XL","4780002"],"amount":1},)"
                               R"({"names":["size"],"values":["L"],"amount":2}]}])";

// Reduces a body to text the table can hold. Multipart parts are joined with a bar, a file as
// name@fileName and a plain field as name=content, so the bytes of the picture are not compared.
// Any other body comes back unchanged, which makes it an empty string when nothing was sent.
QString rendered(const RecordedRequest& request)
{
    const QByteArray type = request.headers.value("content-type");
    if (type.startsWith("multipart/form-data")) {
        QStringList parts;
        for (const auto& part : request.parts()) {
            parts << (part.fileName.isEmpty() ? QString::fromUtf8(part.name + "=" + part.content)
                                              : QString::fromUtf8(part.name + "@" + part.fileName));
        }
        return parts.join('|');
    }
    return QString::fromUtf8(request.body);
}

// QJsonDocument parses only an object or an array at the top level, so the text is wrapped in
// brackets and the single element taken out again. Text that does not parse gives an undefined
// value, which differs from the object or array a row expects.
QJsonValue json(const QString& text)
{
    return QJsonDocument::fromJson(("[" + text + "]").toUtf8()).array().first();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, not just around each test function.
// Every row of operations() therefore starts with its own server and an empty request list, which
// the check for exactly one request relies on.
class WireTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void operations_data();
    void operations();
    void signedOutRequestsKeepDomainAndLang();
    void hostsAreComposedFromTheSettings();

private:
    RecordingServer* server_ = nullptr;
};

// Leaves the client signed in with TOKEN-123, the value operations() looks for in the
// authorization header. A test that wants a signed-out client has to undo this itself.
void WireTest::init()
{
    server_ = new RecordingServer(this);
    pointServicesAt(*server_, QStringLiteral("TOKEN-123"));
}

void WireTest::cleanup()
{
    // Deleted here rather than left to its parent, since the test object lives until the end of
    // the run and would otherwise gather one listening server per row.
    delete server_;
    resetServerState();
}

// Only stores the calls; no request is made until operations() invokes them. In a row such as
// "product", CALL(product(7)) names the client's method, while the bare product after it is the
// record from fixtures that the server answers with.
void WireTest::operations_data()
{
    QTest::addColumn<Issue>("call");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("body");        // JSON (compared as JSON), "a=b|image@file" for multipart, "" for none
    QTest::addColumn<QStringList>("headers"); // "name: value prefix" besides the defaults

    using namespace fixtures;
    // Path prefixes, and the query tail d that every target in the table contains. Warehouse and
    // order paths carry the domain, shop, as a segment before api; the other prefixes do not.
    // Parameters the client sets itself may stand before d, as type=2 does, while the caller's
    // query items follow it.
    const QString W = "/wh/shop/api/v1/", W2 = "/wh/shop/api/v2/", O = "/ord/shop/api/v1/", A = "/auth/api/v1/",
                  C = "/crm/api/v1/", Q = "/queue/api/v1/", G = "/agent/api/v1/", d = "domain=shop&lang=all";
    // Header entries are compared as prefixes. This one stops right after boundary= because the
    // boundary itself is chosen by the sender and cannot be written in the table.
    const QStringList multipart{"content-type: multipart/form-data; boundary=", "accept: application/json"};
    const QStringList jsonBody{"content-type: application/json"};
    const QJsonObject names{{"name_uz", "a"}, {"name_ru", "b"}, {"name_en", "c"}};
    // Leaving out body does not skip the check: an empty expectation demands that the request had
    // no body. Leaving out headers means that only the defaults tested in operations() apply.
    auto row = [](const char* name, Issue call, const QByteArray& data, const char* method, const QString& target,
                  const QString& body = {}, const QStringList& headers = {}) {
        QTest::newRow(name) << call << data << QString(method) << target << body << headers;
    };

    // Warehouse: products and stuffs
    row("productList", CALL(productList()), list(product), "GET", W + "products?type=2&" + d);
    // Products and stuffs share the products path and are told apart by type, 2 for products and 1
    // for stuffs.
    row("product", CALL(product(7)), product, "GET", W + "products/7?type=2&" + d);
    row("productStore", issue([](const RestClient& r) { return r.productStore(productForm()); }), raw, "POST",
        W + "products?type=2&" + d, productFields, multipart);
    // An update with a form goes out as POST with _method=PATCH at the front of the query. The
    // stuff, menu, menu category and table updates follow the same pattern; companyUpdate does
    // not.
    row("productUpdate", issue([](const RestClient& r) { return r.productUpdate(7, productForm()); }), raw, "POST",
        W + "products/7?_method=PATCH&type=2&" + d, productFields, multipart);
    // A null value drops its field: barcode is given as a null QJsonValue and only name_uz=Non
    // arrives. The body stays multipart even though there is no picture.
    row("productUpdate without a picture", issue([](const RestClient& r) {
            return r.productUpdate(7, form({{"name_uz", "Non"}, {"barcode", QJsonValue()}}, false));
        }),
        raw, "POST", W + "products/7?_method=PATCH&type=2&" + d, "name_uz=Non", multipart);
    row("productDelete", CALL(productDelete(7)), raw, "DELETE", W + "products/7?type=2&" + d);
    row("productAttributes", CALL(productAttributes(7, QJsonObject{{"attributes", QJsonArray{1, 2}}})), raw, "PUT",
        W + "products/7/attributes?" + d, R"({"attributes":[1,2]})", jsonBody);
    row("productSearch", CALL(productSearch({{"barcode", "4780001"}})), list(product), "GET",
        W + "products/search?" + d + "&barcode=4780001");
    // Query values are percent-encoded: the space in 47 8+1 becomes %20 and the plus %2B. A bare
    // plus would be read as a space by servers that decode queries as form data.
    row("productSearch of stuffs", CALL(productSearch({{"barcode", "47 8+1"}, {"type", 1}})), list(product), "GET",
        W + "products/search?" + d + "&barcode=47%208%2B1&type=1");
    row("stuffList", CALL(stuffList()), list(product), "GET", W + "products?type=1&" + d);
    row("stuff", CALL(stuff(3)), product, "GET", W + "products/3?type=1&" + d);
    // Unlike productStore, which is answered with raw, storing or updating a stuff is answered
    // with a product record, so the continuation has to read one.
    row("stuffStore", issue([](const RestClient& r) { return r.stuffStore(stuffForm()); }), product, "POST",
        W + "products?type=1&" + d, stuffFields, multipart);
    row("stuffUpdate", issue([](const RestClient& r) { return r.stuffUpdate(3, stuffForm()); }), product, "POST",
        W + "products/3?_method=PATCH&type=1&" + d, stuffFields, multipart);
    row("stuffDelete", CALL(stuffDelete(3)), raw, "DELETE", W + "products/3?type=1&" + d);
    row("stuffStructure",
        CALL(stuffStructure(
            3, QJsonObject{{"products", QJsonArray{QJsonObject{{"product_id", 5}, {"type", 2}, {"amount", 0.25}}}}})),
        product, "PUT", W + "stuffs/3/structure?" + d, R"({"products":[{"product_id":5,"type":2,"amount":0.25}]})",
        jsonBody);

    // Warehouse: departments, units, providers, attributes
    const QJsonObject departmentBody{
        {"name_uz", "a"}, {"name_ru", "b"}, {"name_en", "c"}, {"printer", "P1"}, {"filial_id", 1}};
    const QString departmentJson = R"({"name_uz":"a","name_ru":"b","name_en":"c","printer":"P1","filial_id":1})";
    row("departmentList", CALL(departmentList()), list(department), "GET", W + "departments?" + d);
    row("department", CALL(department(2)), department, "GET", W + "departments/2?" + d);
    // departmentBody is local to this function and the lambda runs later, from operations(), so it
    // has to be captured by value; a reference would dangle. The other rows that capture a body or
    // a period do the same.
    row("departmentStore", issue([departmentBody](const RestClient& r) { return r.departmentStore(departmentBody); }),
        department, "POST", W + "departments?" + d, departmentJson, jsonBody);
    row("departmentUpdate",
        issue([departmentBody](const RestClient& r) { return r.departmentUpdate(2, departmentBody); }), department,
        "PUT", W + "departments/2?" + d, departmentJson, jsonBody);
    row("departmentDelete", CALL(departmentDelete(2)), raw, "DELETE", W + "departments/2?" + d);
    row("measurementList", CALL(measurementList()), list(measure), "GET", W + "measurements?" + d);
    row("measurement", CALL(measurement(4)), measure, "GET", W + "measurements/4?" + d);
    row("measurementStore", issue([names](const RestClient& r) { return r.measurementStore(names); }), measure, "POST",
        W + "measurements?" + d, R"({"name_uz":"a","name_ru":"b","name_en":"c"})", jsonBody);
    row("measurementUpdate", issue([names](const RestClient& r) { return r.measurementUpdate(4, names); }), measure,
        "PUT", W + "measurements/4?" + d, R"({"name_uz":"a","name_ru":"b","name_en":"c"})", jsonBody);
    row("measurementDelete", CALL(measurementDelete(4)), raw, "DELETE", W + "measurements/4?" + d);
    // Extends a copy, so names itself keeps the three members the measurement rows send.
    QJsonObject providerBody = names;
    providerBody.insert("phone", "+998");
    providerBody.insert("address", "x");
    providerBody.insert("description", "y");
    const QString providerJson =
        R"({"name_uz":"a","name_ru":"b","name_en":"c","phone":"+998","address":"x","description":"y"})";
    row("providerList", CALL(providerList()), list(provider), "GET", W + "providers?" + d);
    row("provider", CALL(provider(6)), provider, "GET", W + "providers/6?" + d);
    row("providerStore", issue([providerBody](const RestClient& r) { return r.providerStore(providerBody); }), provider,
        "POST", W + "providers?" + d, providerJson, jsonBody);
    row("providerUpdate", issue([providerBody](const RestClient& r) { return r.providerUpdate(6, providerBody); }),
        provider, "PUT", W + "providers/6?" + d, providerJson, jsonBody);
    row("providerDelete", CALL(providerDelete(6)), raw, "DELETE", W + "providers/6?" + d);
    const QJsonObject attributeBody{{"name", "size"}, {"values", QJsonArray{"S", "M"}}};
    row("attributeList", CALL(attributeList()), list(attributes), "GET", W + "attributes?" + d);
    // A GET that announces a multipart content type while its body must be empty. The header is
    // therefore listed by hand and the body column left at its default.
    row("attribute", CALL(attribute(8)), attributes, "GET", W + "attributes/8?" + d, {},
        {"accept: application/json", "content-type: multipart/form-data"});
    row("attributeStore", issue([attributeBody](const RestClient& r) { return r.attributeStore(attributeBody); }),
        attributes, "POST", W + "attributes?" + d, R"({"name":"size","values":["S","M"]})",
        {"accept: application/json", "content-type: application/json"});
    row("attributeUpdate", issue([attributeBody](const RestClient& r) { return r.attributeUpdate(8, attributeBody); }),
        attributes, "PUT", W + "attributes/8?" + d, R"({"name":"size","values":["S","M"]})",
        {"accept: application/json", "content-type: application/json"});
    row("attributeDelete", CALL(attributeDelete(8)), raw, "DELETE", W + "attributes/8?" + d);

    // Warehouse: invoices, transfers, balances, counts
    row("invoiceList", CALL(invoiceList({{"from", "2024-01-01"}, {"to", "2024-01-31"}, {"provider_id", 6}})),
        list(invoice), "GET", W + "invoices?" + d + "&from=2024-01-01&to=2024-01-31&provider_id=6");
    row("invoiceData", CALL(invoiceData(9)), invoice, "GET", W + "invoices/9?" + d);
    // The total is the caller's figure, not a sum over the lines: 2 × 1000 + 3 × 1500 would be
    // 6500, and 6500.5 is expected. Storing goes to v2 of the API, while the list and the single
    // invoice are read from v1.
    row("invoiceStore", issue([](const RestClient& r) { return r.invoiceStore(6, invoiceLines(), 6500.5); }), invoice,
        "POST", W2 + "invoices/products?" + d,
        QString(R"({"total_sum":6500.5,"provider_id":6,"products":)") + invoiceLinesJson + "}", jsonBody);
    // Here the total is sent as a whole number, where invoiceStore keeps the fraction. 1234.5 must
    // become 1235; rounding halves to the even neighbour would give 1234, so this value tells the
    // two rules apart.
    row("stuffInvoiceStore rounds half away from zero",
        issue([](const RestClient& r) { return r.stuffInvoiceStore(invoiceLines(), 1234.5); }), invoice, "POST",
        W2 + "invoices/stuffs?" + d, QString(R"({"total_sum":1235,"accept":true,"products":)") + invoiceLinesJson + "}",
        jsonBody);
    // 1234.49 must become 1234, which rules out always rounding up. An empty list of lines still
    // has to arrive as an empty products array, not as a missing member.
    row("stuffInvoiceStore rounds below half down",
        issue([](const RestClient& r) { return r.stuffInvoiceStore({}, 1234.49); }), invoice, "POST",
        W2 + "invoices/stuffs?" + d, R"({"total_sum":1234,"accept":true,"products":[]})", jsonBody);
    // The payment travels entirely in the query although the method is POST, and the body must be
    // empty. The ampersand in "cash & card" has to become %26, or it would start a new parameter.
    row("invoicePay", CALL(invoicePay({{"invoice_id", 9}, {"amount", 150.5}, {"description", "cash & card"}})),
        invoicePaid, "POST", W + "invoices/paid?" + d + "&invoice_id=9&amount=150.5&description=cash%20%26%20card");
    row("invoiceAccept", CALL(invoiceAccept({{"accept", 1}, {"invoice_id", 9}, {"filial_id", 1}})), raw, "PUT",
        W2 + "invoices/accept?" + d + "&accept=1&invoice_id=9&filial_id=1");
    row("invoiceFilialList", CALL(invoiceFilialList({{"from", "2024-01-01"}, {"to", "2024-01-31"}})),
        list(invoiceFilial), "GET", W + "filials/invoices?" + d + "&from=2024-01-01&to=2024-01-31");
    row("invoiceFilialData", CALL(invoiceFilialData(4)), invoiceFilial, "GET", W + "filials/invoices/4?" + d);
    // Takes the same two lines as invoiceStore but sends only product_id, type and amount of each.
    // Prices and attributes are left out, so the sized line shrinks to product 5, type 2, amount
    // 3.
    row("invoiceFilialStore", issue([](const RestClient& r) { return r.invoiceFilialStore(1, invoiceLines(), 0); }),
        invoiceFilial, "POST", W + "filials/invoices?" + d,
        R"({"total_sum":0,"filial_id":1,"products":[{"product_id":5,"type":2,"amount":2},{"product_id":5,"type":2,"amount":3}]})",
        jsonBody);
    row("invoiceFilialAccept", CALL(invoiceFilialAccept({{"accept", 0}, {"filial_invoice_id", 4}})), raw, "PUT",
        W + "filials/invoices/accept?" + d + "&accept=0&filial_invoice_id=4");
    row("storage", CALL(storage()), list(storage), "GET", W + "storages?" + d);
    row("storageSearchByBarcode", CALL(storageSearchByBarcode("478")), storageBarcode, "GET",
        W + "storages/search-barcode?" + d + "&barcode=478");
    row("storageCostPrice", CALL(storageCostPrice(QJsonObject{{"filial_id", 1}})), raw, "POST",
        W + "storages/cost-price?" + d, R"({"filial_id":1})", jsonBody);
    // The caller passes one bare object and the client puts it into an array under data.
    // filialStorageDefaultAmount wraps its argument the same way.
    row("storageDefaultAmount", CALL(storageDefaultAmount(QJsonObject{{"storage_id", 3}, {"amount", 10}})), raw, "PUT",
        W + "storages/default-amount?" + d, R"({"data":[{"storage_id":3,"amount":10}]})", jsonBody);
    row("filialStorage", CALL(filialStorage({{"filial_id", 1}})), list(filialStorage), "GET",
        W + "filials/storages?" + d + "&filial_id=1");
    row("filialStorageDefaultAmount",
        CALL(filialStorageDefaultAmount(QJsonObject{{"filial_storage_id", 3}, {"amount", 10}})), raw, "PUT",
        W + "filials/storages/default-amount?" + d, R"({"data":[{"filial_storage_id":3,"amount":10}]})", jsonBody);
    row("inventoryList", CALL(inventoryList()), list(inventory), "GET", W + "inventarizations?" + d);
    row("inventory", CALL(inventory(2)), inventory, "GET", W + "inventarizations/2?" + d);
    row("inventoryCreate", CALL(inventoryCreate(QJsonObject{{"filial_id", 1}})), inventory, "POST",
        W + "inventarizations?" + d, R"({"filial_id":1})", jsonBody);
    // An empty object must be sent as {} with the JSON content type, not as a request without a
    // body.
    row("inventoryCreate for the warehouse", CALL(inventoryCreate(QJsonObject{})), inventory, "POST",
        W + "inventarizations?" + d, "{}", jsonBody);
    // The client adds domain to this body although the query carries it as well. inventoryCreate
    // above sends the caller's object unchanged.
    row("inventoryAdd",
        CALL(inventoryAdd(
            2, QJsonObject{{"items", QJsonArray{QJsonObject{{"product_id", 5}, {"type", 2}, {"amount_after", 4}}}}})),
        inventory, "POST", W + "inventarizations/2/items?" + d,
        R"({"items":[{"product_id":5,"type":2,"amount_after":4}],"domain":"shop"})", jsonBody);
    row("inventoryComplete", CALL(inventoryComplete(2)), inventory, "PUT", W + "inventarizations/2/complete?" + d,
        R"({"domain":"shop"})", jsonBody);
    // The caller supplies no body for this call or for inventoryComplete, so the added domain is
    // all there is, and the DELETE has a JSON body. Deletes such as productDelete send none.
    row("inventoryDelete", CALL(inventoryDelete(2)), raw, "DELETE", W + "inventarizations/2?" + d,
        R"({"domain":"shop"})", jsonBody);

    // Order service
    const FormBody menuBody = form({{"product_id", 5},
                                    {"department_id", 2},
                                    {"price", 12000},
                                    {"menu_category_id", 3},
                                    {"type", 2},
                                    {"filial_id", 1},
                                    {"status", "active"}},
                                   false);
    // Ends without an image part, because menuBody is built with withImage false; the request is
    // still expected as multipart.
    const QString menuFields =
        "product_id=5|department_id=2|price=12000|menu_category_id=3|type=2|filial_id=1|status=active";
    row("menuList", CALL(menuList()), list(menu), "GET", O + "menu?" + d);
    row("menuStore", issue([menuBody](const RestClient& r) { return r.menuStore(menuBody); }), raw, "POST",
        O + "menu?" + d, menuFields, multipart);
    row("menuUpdate", issue([menuBody](const RestClient& r) { return r.menuUpdate(11, menuBody); }), raw, "POST",
        O + "menu/11?_method=PATCH&" + d, menuFields, multipart);
    row("menuDelete", CALL(menuDelete(11)), raw, "DELETE", O + "menu/11?" + d);
    row("menuCategoryList", CALL(menuCategoryList()), list(menuCategory), "GET", O + "menu-category?" + d);
    row("menuCategory", CALL(menuCategory(3)), menuCategory, "GET", O + "menu-category/3?" + d);
    row("menuCategoryStore", issue([](const RestClient& r) { return r.menuCategoryStore(namedForm()); }), menuCategory,
        "POST", O + "menu-category?" + d, namedFields, multipart);
    row("menuCategoryUpdate", issue([](const RestClient& r) { return r.menuCategoryUpdate(3, namedForm()); }),
        menuCategory, "POST", O + "menu-category/3?_method=PATCH&" + d, namedFields, multipart);
    row("menuCategoryDelete", CALL(menuCategoryDelete(3)), raw, "DELETE", O + "menu-category/3?" + d);
    row("fastaccessList", CALL(fastaccessList()), list(fastAccess), "GET", O + "fast-access?" + d);
    // Storing is answered with a list of fastAccess records here, not with a single one.
    row("fastaccessStore",
        CALL(fastaccessStore(
            QJsonObject{{"filial_id", 1}, {"products", QJsonArray{QJsonObject{{"product_id", 5}, {"type", 2}}}}})),
        list(fastAccess), "POST", O + "fast-access?" + d, R"({"filial_id":1,"products":[{"product_id":5,"type":2}]})",
        jsonBody);
    row("tableList", CALL(tableList()), list(tables), "GET", O + "table?" + d);
    row("tableStore", issue([](const RestClient& r) { return r.tableStore(namedForm()); }), tables, "POST",
        O + "table?" + d, namedFields, multipart);
    row("tableUpdate", issue([](const RestClient& r) { return r.tableUpdate(12, namedForm()); }), tables, "POST",
        O + "table/12?_method=PATCH&" + d, namedFields, multipart);
    row("tableDelete", CALL(tableDelete(12)), raw, "DELETE", O + "table/12?" + d);
    // The call passes no arguments, so is_closed=0 and with_items=1 are put in by the client
    // itself, after domain and lang.
    row("orderList", CALL(orderList()), list(orders), "GET", O + "orders?" + d + "&is_closed=0&with_items=1");
    const QueryItems period{{"start", "2024-01-01 00:00:00"}, {"end", "2024-01-31 23:59:59"}};
    // The encoded form of period, to be changed together with it: the space before the time
    // becomes %20 and each colon %3A, so 23:59:59 reads 23%3A59%3A59.
    const QString periodQuery = "&start=2024-01-01%2000%3A00%3A00&end=2024-01-31%2023%3A59%3A59";
    row("orderReport", issue([period](const RestClient& r) { return r.orderReport(period); }), list(orders), "GET",
        O + "report/order?" + d + periodQuery);
    row("orderProductReport", issue([period](const RestClient& r) { return r.orderProductReport(period); }),
        list(orderProducts), "GET", O + "report/product?" + d + periodQuery);
    // The product id, given after the period, goes into the path and not into the query.
    row("productUsedOrders", issue([period](const RestClient& r) { return r.productUsedOrders(period, 5); }),
        list(orders), "GET", O + "report/product/5?" + d + periodQuery);
    // Logs and shifts name their range from and to, where the order reports above use start and
    // end. The two sets of names are not interchangeable.
    const QueryItems span{{"from", "2024-01-01 00:00:00"}, {"to", "2024-01-31 23:59:59"}};
    const QString spanQuery = "&from=2024-01-01%2000%3A00%3A00&to=2024-01-31%2023%3A59%3A59";
    row("logs", issue([span](const RestClient& r) { return r.logs(span); }), raw, "GET", O + "log?" + d + spanQuery);
    row("shiftReport", issue([span](const RestClient& r) { return r.shiftReport(span); }), list(shifts), "GET",
        O + "shift?" + d + spanQuery);
    row("openShiftReport", CALL(openShiftReport()), list(shifts), "GET", O + "shift/calculate-income?" + d);
    row("waste",
        CALL(waste({{"filial_id", 1}, {"start_date", "2024-01-01 00:00:00"}, {"end_date", "2024-01-31 23:59:59"}})),
        list(waste), "GET",
        O + "waste?" + d + "&filial_id=1&start_date=2024-01-01%2000%3A00%3A00&end_date=2024-01-31%2023%3A59%3A59");

    // Auth service
    row("signIn", CALL(signIn(QJsonObject{{"username", "ali"}, {"password", "secret"}})), raw, "POST",
        A + "auth/login?" + d, R"({"username":"ali","password":"secret","domain":"shop"})", jsonBody);
    // A role list is also what the signed-out test below requests, there without a token.
    row("roleList", CALL(roleList()), list(role), "GET", A + "role?" + d);
    row("filialList", CALL(filialList()), list(filial), "GET", A + "branch?" + d);
    row("user", CALL(user("u-1")), user, "GET", A + "user/u-1?" + d);
    // An id is encoded as a single path segment: in ../x the slash becomes %2F while the dots
    // stay. Sent as it is, the slash would let the id step out of user/ and address another
    // resource.
    row("user with a slash in its id", CALL(user("../x")), user, "GET", A + "user/..%2Fx?" + d);
    const QJsonObject branchBody{{"nameUz", "a"}, {"nameRu", "b"}, {"nameEng", "c"}, {"companyId", 1}};
    // domain stands in the expected text but not in branchBody, because the client adds it. The
    // user writes and signIn get the same addition.
    const QString branchJson = R"({"nameUz":"a","nameRu":"b","nameEng":"c","companyId":1,"domain":"shop"})";
    row("filial", CALL(filial(1)), filial, "GET", A + "branch/1?" + d);
    row("filialStore", issue([branchBody](const RestClient& r) { return r.filialStore(branchBody); }), filial, "POST",
        A + "branch?" + d, branchJson, jsonBody);
    row("filialUpdate", issue([branchBody](const RestClient& r) { return r.filialUpdate(1, branchBody); }), filial,
        "PUT", A + "branch/1?" + d, branchJson, jsonBody);
    row("filialDelete", CALL(filialDelete(1)), raw, "DELETE", A + "branch/1?" + d, R"({"domain":"shop"})", jsonBody);
    row("users", CALL(users()), list(user), "GET", A + "user?" + d);
    row("userStore",
        CALL(userStore(QJsonObject{
            {"userName", "ali"}, {"password", "p1"}, {"passwordConfirm", "p1"}, {"role", "owner"}, {"branchId", 1}})),
        user, "POST", A + "user?" + d,
        R"({"userName":"ali","password":"p1","passwordConfirm":"p1","role":"owner","branchId":1,"domain":"shop"})",
        jsonBody);
    row("userUpdate", CALL(userUpdate("u-1", QJsonObject{{"userName", "ali"}, {"role", "owner"}})), user, "PUT",
        A + "user/u-1?" + d, R"({"userName":"ali","role":"owner","domain":"shop"})", jsonBody);
    row("userPasswordUpdate", CALL(userPasswordUpdate("u-1", QJsonObject{{"password", "old"}, {"newPassword", "new"}})),
        user, "PUT", A + "user/update-password/u-1?" + d, R"({"password":"old","newPassword":"new","domain":"shop"})",
        jsonBody);
    row("userDelete", CALL(userDelete("u-1")), raw, "DELETE", A + "user/u-1?" + d, R"({"domain":"shop"})", jsonBody);
    row("companySettings", CALL(companySettings()), list(R"({"key":"percent","value":"10"})"), "GET",
        A + "company/company_settings?" + d, {}, {"accept: application/json", "content-type: application/json"});
    // Unlike the branch and user writes, this body goes out without an added domain.
    row("companySettingsUpdate", CALL(companySettingsUpdate(QJsonObject{{"key", "percent"}, {"value", "12"}})), raw,
        "POST", A + "company/company_settings?" + d, R"({"key":"percent","value":"12"})",
        {"accept: application/json", "content-type: application/json"});
    // The one update here that combines a multipart body with a real PUT. No separate id is
    // passed: 1 shows up both in the path and as the first field of the form.
    row("companyUpdate", issue([](const RestClient& r) {
            return r.companyUpdate(
                form({{"id", 1}, {"name", "Shop"}, {"address", "Main 1"}, {"inn", "123"}, {"type", "store"}}));
        }),
        company, "PUT", A + "company/1?" + d, "id=1|name=Shop|address=Main 1|inn=123|type=store|image@photo.png",
        multipart);

    // CRM service
    const QJsonObject clientBody{{"email", "a@b.uz"},
                                 {"phone", "+998"},
                                 {"passport_series", "AA 1234567"},
                                 {"first_name", "a"},
                                 {"last_name", "b"}};
    // As with the branches, the expected text is clientBody plus the domain added by the client.
    const QString clientJson =
        R"({"email":"a@b.uz","phone":"+998","passport_series":"AA 1234567","first_name":"a","last_name":"b","domain":"shop"})";
    row("clients", CALL(clients()), list(client), "GET", C + "client/list?" + d);
    row("client", CALL(client(3)), client, "GET", C + "client/3?" + d);
    row("clientStore", issue([clientBody](const RestClient& r) { return r.clientStore(clientBody); }), client, "POST",
        C + "client?" + d, clientJson, jsonBody);
    row("clientUpdate", issue([clientBody](const RestClient& r) { return r.clientUpdate(3, clientBody); }), client,
        "PUT", C + "client/3?" + d, clientJson, jsonBody);
    row("clientDelete", CALL(clientDelete(3)), raw, "DELETE", C + "client/3?" + d, R"({"domain":"shop"})", jsonBody);

    // Queue service
    const QJsonObject serviceBody{{"name", "n"}, {"type", "t"}, {"price", "1"}};
    row("servicesList", CALL(servicesList()), list(service), "GET", Q + "services?" + d);
    row("services", CALL(services(4)), service, "GET", Q + "services/4?" + d);
    // Bodies for this service are sent as given, with no domain added, and the price stays the
    // string "1"; a number would fail the JSON comparison.
    row("servicesStore", issue([serviceBody](const RestClient& r) { return r.servicesStore(serviceBody); }), service,
        "POST", Q + "services?" + d, R"({"name":"n","type":"t","price":"1"})", jsonBody);
    row("servicesUpdate", issue([serviceBody](const RestClient& r) { return r.servicesUpdate(4, serviceBody); }),
        service, "PUT", Q + "services/4?" + d, R"({"name":"n","type":"t","price":"1"})", jsonBody);
    row("servicesDelete", CALL(servicesDelete(4)), raw, "DELETE", Q + "services/4?" + d);

    // Device agent
    row("libraStatus", CALL(libraStatus({{"ip", "192.0.2.10"}})), raw, "GET",
        G + "libra/status?" + d + "&ip=192.0.2.10");
    // Takes two arguments with separate destinations: the query items, here the device's ip, are
    // appended after d, and the object becomes the body.
    row("libraSettings",
        CALL(libraSettings({{"ip", "192.0.2.10"}},
                           QJsonObject{{"labelTitle", "T"}, {"reclameString", "R"}, {"shopName", "S"}})),
        raw, "POST", G + "libra/setSettings?" + d + "&ip=192.0.2.10",
        R"({"labelTitle":"T","reclameString":"R","shopName":"S"})", jsonBody);
    // The body is a bare array at the top level. This is why operations() looks for an opening
    // square bracket as well as a brace when it chooses the JSON comparison.
    row("libraUploadProducts",
        CALL(libraUploadProducts(
            {{"ip", "192.0.2.10"}},
            QJsonArray{QJsonObject{{"id", 5}, {"price", 1000}, {"name", "Non"}, {"groupCode", 21}, {"goodType", 0}}})),
        raw, "POST", G + "libra/uploadProducts?" + d + "&ip=192.0.2.10",
        R"([{"id":5,"price":1000,"name":"Non","groupCode":21,"goodType":0}])", jsonBody);
    row("barcodePrint",
        CALL(barcodePrint(QJsonObject{
            {"id", 5}, {"name", "Non"}, {"barcode", "478"}, {"price", 1000}, {"copy", 2}, {"path", "C:/l.btw"}})),
        raw, "POST", G + "printer/print?" + d,
        R"({"id":5,"name":"Non","barcode":"478","price":1000,"copy":2,"path":"C:/l.btw"})", jsonBody);
}

void WireTest::operations()
{
    QFETCH(Issue, call);
    QFETCH(QByteArray, data);
    QFETCH(QString, method);
    QFETCH(QString, target);
    QFETCH(QString, body);
    QFETCH(QStringList, headers);

    // The answer has to be set before the call is issued. Since reached is set from succeeded(), a
    // record the client cannot read makes the row fail by time-out, before anything about the
    // request is compared.
    server_->answerAlways(200, fixtures::envelope(data));
    bool reached = false;
    // Declared after reached and so destroyed before it, also when a failed check returns early.
    QObject context;
    call(RestClient::current(), &context, &reached);
    QTRY_VERIFY(reached);

    // A repeated or additional request fails the row, even if the first one was right. The
    // reference taken next stays valid because no events are processed from here on, so the list
    // cannot grow.
    QCOMPARE(server_->requests.size(), 1);
    const RecordedRequest& request = server_->requests.first();
    QCOMPARE(QString::fromLatin1(request.method), method);
    QCOMPARE(QString::fromUtf8(request.target), target);

    // The device agent is a local program: the session token never goes there.
    if (target.startsWith(QLatin1String("/agent/"))) {
        QVERIFY(!request.headers.contains("authorization"));
    } else {
        QCOMPARE(request.headers.value("authorization"), QByteArray("bearer TOKEN-123"));
    }
    // From here to device-id are the defaults that hold for every row, which is why the table does
    // not list them.
    QCOMPARE(request.headers.value("platform"), QByteArray("windows"));
    QCOMPARE(request.headers.value("lang"), QByteArray("all"));
    QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
    // Without a device id the expected value is empty, which is also what value() returns for a
    // header that was not sent.
    QCOMPARE(request.headers.value("device-id"), deviceId().value_or(QString()).toUtf8());
    for (const QString& expected : headers) {
        // Each entry must contain a colon followed by a space, or split[1] would be out of range.
        // For multipart this gives content-type and the prefix "multipart/form-data; boundary=".
        const QStringList split = expected.split(QStringLiteral(": "));
        const QByteArray value = request.headers.value(split[0].toLatin1());
        QVERIFY2(value.startsWith(split[1].toUtf8()), qPrintable(expected + " got " + value));
    }

    const QString sent = rendered(request);
    // The expected text itself selects the comparison: empty means no body, a leading brace or
    // bracket means JSON, and anything else is the text of a multipart body, where the order of
    // the parts counts.
    if (body.isEmpty()) {
        QCOMPARE(sent, QString());
    } else if (body.startsWith('{') || body.startsWith('[')) {
        QCOMPARE(json(sent), json(body)); // members and types; the order of keys is not a contract
    } else {
        QCOMPARE(sent, body);
    }
}

void WireTest::signedOutRequestsKeepDomainAndLang()
{
    // init() has already signed in, so this also shows that a token set earlier is no longer sent.
    // It must come before the call, which uses the client as configured at that moment.
    configureClient(std::nullopt);
    bool reached = false;
    QObject context;
    server_->answerAlways(200, fixtures::envelope(fixtures::list(fixtures::role)));
    // Ignores whether the response succeeded; the test needs only the end of the call to know that
    // the request has been recorded.
    RestClient::current().roleList().then(&context, [&reached](const auto&) { reached = true; });
    QTRY_VERIFY(reached);
    const RecordedRequest& request = server_->requests.last();
    QVERIFY(!request.headers.contains("authorization"));
    QCOMPARE(QString::fromUtf8(request.target), QStringLiteral("/auth/api/v1/role?domain=shop&lang=all"));
    // The other session headers stay as the token set them.
    QCOMPARE(request.headers.value("platform"), QByteArray("windows"));
}

// Sends nothing. The hosts are built from a local settings object, so the addresses set up by
// init() play no part in the results.
void WireTest::hostsAreComposedFromTheSettings()
{
    InstallationSettings settings;
    // Ends in a slash on purpose, while the other two do not: the results must have exactly one
    // slash between host and path either way.
    settings.warehouse = "https://wh.example:8443/";
    settings.auth = "https://auth.example";
    settings.agent = "http://127.0.0.1:8123";
    const ApiConstants hosts = ApiConstants::fromSettings(settings);
    QCOMPARE(hosts.warehouseApi("shop"), QStringLiteral("https://wh.example:8443/shop/api/v1/"));
    // The second argument selects the API version; without it the path says v1, as the line above
    // expects.
    QCOMPARE(hosts.warehouseApi("shop", 2), QStringLiteral("https://wh.example:8443/shop/api/v2/"));
    // The domain is encoded as one path segment, so a/../b becomes a%2F..%2Fb. With real slashes
    // the dots would cancel the a before them and change which path is addressed.
    QCOMPARE(hosts.warehouseApi("a/../b"), QStringLiteral("https://wh.example:8443/a%2F..%2Fb/api/v1/"));
    QCOMPARE(hosts.authApi(), QStringLiteral("https://auth.example/api/v1/"));
    QCOMPARE(hosts.agentApi(), QStringLiteral("http://127.0.0.1:8123/api/v1/"));
}

// Starts the tests with a QCoreApplication, which supplies the event loop that QTRY_VERIFY needs
// and requires no display. WireTest is declared with Q_OBJECT in a .cpp file, so its moc output
// has to be included below the class.
QTEST_GUILESS_MAIN(WireTest)
#include "wire_test.moc"
