/*
 * Turns each server operation into one HTTP request and hands back a RestCall typed by the record
 * its answer should hold. The methods share one path: request() picks the host and fills in the
 * operation's name, method and address, the with... calls add query, form, JSON or headers, and
 * send() passes the result to the HTTP client. The methods are const and store no answer, so what
 * the server says reaches the caller through the RestCall alone. Bodies go out as the caller built
 * them, except where a method adds the company's domain with withDomain().
 */
#include "repository/rest_client.h"

#include "utils/service_locator.h"
#include "repository/http/http_client.h"
#include "constants/installation_settings.h"

#include <QUrl>

#include <cmath>

namespace {

// "+ domain": the operation adds the company's domain to the body itself.
QJsonObject withDomain(QJsonObject body, const QString& domain)
{
    // The body is taken by value, so the caller's object stays as it was. insert() replaces a
    // domain already there: {"id": 1, "domain": "x"} goes out with the client's own domain.
    body.insert(QStringLiteral("domain"), domain);
    return body;
}

// The start for requests whose JSON holds nothing but the domain: withDomain() works on a copy, so
// this shared object stays empty while the body becomes {"domain": ...}.
const QJsonObject& emptyBody()
{
    static const QJsonObject body;
    return body;
}

// Puts a slash before the number and the suffix right behind it, so a suffix brings its own ? or
// /: path("products", 7, "?type=2") gives products/7?type=2, and path("stuffs", 7, "/structure")
// gives stuffs/7/structure.
QString path(const char* prefix, int id, const char* suffix = "")
{
    return QLatin1String(prefix) + QLatin1Char('/') + QString::number(id) + QLatin1String(suffix);
}

// A user's text id is one path segment, whatever it holds.
QString path(const char* prefix, const QString& uuid)
{
    // Here the prefix brings its own slash, unlike in the overload for numbers. The encoding
    // covers / and ? too, so an id of a/b becomes a%2Fb and cannot start a second segment or a
    // query.
    return QLatin1String(prefix) + QString::fromLatin1(QUrl::toPercentEncoding(uuid));
}

// Keeps the order of the lines; no lines give an empty array, not a missing field.
// invoiceFilialStore cannot use this, as it writes its lines in another form.
QJsonArray linesJson(const QList<InvoiceLine>& lines)
{
    QJsonArray products;
    for (const InvoiceLine& line : lines) {
        products.append(line.toJson());
    }
    return products;
}

} // namespace

RestClient::RestClient(HttpClient* client, ApiConstants hosts) : client_(client), hosts_(std::move(hosts)) {}

RestClient RestClient::current()
{
    // The leading :: is needed: inside the class, services means the member that reads one queue
    // service, which would hide the locator function.
    if (const auto* registered = ::services().find<RestClient>()) {
        // Handed back by value, so the caller holds no pointer into the locator; the copy works
        // with the same HttpClient.
        return *registered;
    }
    // With nothing registered, a client is built from the shared HTTP client and the installation
    // settings. It is not registered here, so the next call without one builds another.
    return RestClient(sharedHttpClient(), ApiConstants::fromSettings(installationSettings()));
}

// The warehouse and order addresses are made from the client's domain, so those hosts need a
// client here already, before send(). The operation name goes along with the request; give each
// method its own, so that a logged failure can be told from others.
HttpRequest RestClient::request(const char* operation, const char* method, Host host, const QString& path) const
{
    QString base;
    // There is no default branch: a Host without a case would leave base empty and the address
    // would be the bare path, so a new host needs its case here.
    switch (host) {
    case Host::Warehouse:
        base = hosts_.warehouseApi(client_->domain());
        break;
    case Host::WarehouseV2:
        // The same service and domain with 2 as a second argument, which is all that sets the two
        // warehouse hosts apart. invoiceStore, stuffInvoiceStore and invoiceAccept go this way.
        base = hosts_.warehouseApi(client_->domain(), 2);
        break;
    case Host::Order:
        base = hosts_.orderApi(client_->domain());
        break;
    case Host::Auth:
        base = hosts_.authApi();
        break;
    case Host::Crm:
        base = hosts_.crmApi();
        break;
    case Host::Queue:
        base = hosts_.queueApi();
        break;
    case Host::Agent:
        base = hosts_.agentApi();
        break;
    }
    HttpRequest request;
    request.operation = QLatin1String(operation);
    request.method = method;
    // Joined as they are: none of the paths below starts with a slash, so each base has to end
    // with one.
    request.url = base + path;
    // The agent runs on this workstation and serves whoever asks: the token is none of its business.
    request.withoutSession = host == Host::Agent;
    return request;
}

// T decides how the answer is read: one that does not fit it is reported and the continuation does
// not run, so T has to match what the operation gives back. QJsonValue stands where a method hands
// the JSON on without reading it into a record.
template <class T> RestCall<T> RestClient::send(const HttpRequest& request) const
{
    // Without a client the RestCall holds no exchange: then() gives back an empty BoundCall, and
    // neither the continuation nor the last word runs.
    return RestCall<T>(client_ ? client_->send(request) : nullptr);
}

// ---- Warehouse service: products and stuffs

RestCall<QList<Product>> RestClient::productList() const
{
    // Products and stuffs share the products path and are told apart by the type in the query: 2
    // in the product methods, 1 in the stuff ones. Calls for one item carry it beside the id, as
    // in products/7?type=2. productAttributes and productSearch send none.
    return send<QList<Product>>(request("productList", "GET", Host::Warehouse, QStringLiteral("products?type=2")));
}

RestCall<Product> RestClient::product(int id) const
{
    return send<Product>(request("product", "GET", Host::Warehouse, path("products", id, "?type=2")));
}

RestCall<QJsonValue> RestClient::productStore(const FormBody& body) const
{
    // The answer stays raw JSON, while stuffStore reads a Product from the same path; a caller
    // that needs the stored product as a record has to read it itself.
    return send<QJsonValue>(
        request("productStore", "POST", Host::Warehouse, QStringLiteral("products?type=2")).withForm(body));
}

RestCall<QJsonValue> RestClient::productUpdate(int id, const FormBody& body) const
{
    // Goes out as POST with _method=PATCH in the query. The two belong together: without the
    // parameter this would be a plain POST to products/7. The other updates that send a form to a
    // numbered record do the same.
    return send<QJsonValue>(
        request("productUpdate", "POST", Host::Warehouse, path("products", id, "?_method=PATCH&type=2"))
            .withForm(body));
}

RestCall<QJsonValue> RestClient::productDelete(int id) const
{
    return send<QJsonValue>(request("productDelete", "DELETE", Host::Warehouse, path("products", id, "?type=2")));
}

RestCall<QJsonValue> RestClient::productAttributes(int id, const QJsonObject& body) const
{
    // The attributes have an address of their own under the product, products/7/attributes, and
    // travel as JSON by PUT, apart from the form that productUpdate sends.
    return send<QJsonValue>(
        request("productAttributes", "PUT", Host::Warehouse, path("products", id, "/attributes")).withJson(body));
}

RestCall<QList<Product>> RestClient::productSearch(const QueryItems& query) const
{
    // The caller's query is sent as it is. No type is added, so the search is not narrowed here to
    // what productList asks for.
    return send<QList<Product>>(
        request("productSearch", "GET", Host::Warehouse, QStringLiteral("products/search")).withQuery(query));
}

RestCall<QList<Product>> RestClient::stuffList() const
{
    return send<QList<Product>>(request("stuffList", "GET", Host::Warehouse, QStringLiteral("products?type=1")));
}

RestCall<Product> RestClient::stuff(int id) const
{
    return send<Product>(request("stuff", "GET", Host::Warehouse, path("products", id, "?type=1")));
}

RestCall<Product> RestClient::stuffStore(const FormBody& body) const
{
    return send<Product>(
        request("stuffStore", "POST", Host::Warehouse, QStringLiteral("products?type=1")).withForm(body));
}

RestCall<Product> RestClient::stuffUpdate(int id, const FormBody& body) const
{
    // The same POST with a PATCH override as productUpdate, but with type 1 and an answer that has
    // to read as a Product.
    return send<Product>(
        request("stuffUpdate", "POST", Host::Warehouse, path("products", id, "?_method=PATCH&type=1")).withForm(body));
}

RestCall<QJsonValue> RestClient::stuffDelete(int id) const
{
    return send<QJsonValue>(request("stuffDelete", "DELETE", Host::Warehouse, path("products", id, "?type=1")));
}

RestCall<Product> RestClient::stuffStructure(int id, const QJsonObject& body) const
{
    // Addressed under stuffs, not under products with a type as the other calls for one stuff: id
    // 7 gives stuffs/7/structure.
    return send<Product>(
        request("stuffStructure", "PUT", Host::Warehouse, path("stuffs", id, "/structure")).withJson(body));
}

// ---- Warehouse service: departments, units, providers, attributes

RestCall<QList<Department>> RestClient::departmentList() const
{
    // Departments, measurements, providers and attributes follow one pattern: list and store use
    // the bare path, while read, update by PUT and delete add the id. Store and update send JSON
    // and read the record back; delete hands on raw JSON.
    return send<QList<Department>>(request("departmentList", "GET", Host::Warehouse, QStringLiteral("departments")));
}

RestCall<Department> RestClient::department(int id) const
{
    return send<Department>(request("department", "GET", Host::Warehouse, path("departments", id)));
}

RestCall<Department> RestClient::departmentStore(const QJsonObject& body) const
{
    return send<Department>(
        request("departmentStore", "POST", Host::Warehouse, QStringLiteral("departments")).withJson(body));
}

RestCall<Department> RestClient::departmentUpdate(int id, const QJsonObject& body) const
{
    return send<Department>(
        request("departmentUpdate", "PUT", Host::Warehouse, path("departments", id)).withJson(body));
}

RestCall<QJsonValue> RestClient::departmentDelete(int id) const
{
    return send<QJsonValue>(request("departmentDelete", "DELETE", Host::Warehouse, path("departments", id)));
}

RestCall<QList<Measure>> RestClient::measurementList() const
{
    return send<QList<Measure>>(request("measurementList", "GET", Host::Warehouse, QStringLiteral("measurements")));
}

RestCall<Measure> RestClient::measurement(int id) const
{
    return send<Measure>(request("measurement", "GET", Host::Warehouse, path("measurements", id)));
}

RestCall<Measure> RestClient::measurementStore(const QJsonObject& body) const
{
    return send<Measure>(
        request("measurementStore", "POST", Host::Warehouse, QStringLiteral("measurements")).withJson(body));
}

RestCall<Measure> RestClient::measurementUpdate(int id, const QJsonObject& body) const
{
    return send<Measure>(request("measurementUpdate", "PUT", Host::Warehouse, path("measurements", id)).withJson(body));
}

RestCall<QJsonValue> RestClient::measurementDelete(int id) const
{
    return send<QJsonValue>(request("measurementDelete", "DELETE", Host::Warehouse, path("measurements", id)));
}

RestCall<QList<Provider>> RestClient::providerList() const
{
    return send<QList<Provider>>(request("providerList", "GET", Host::Warehouse, QStringLiteral("providers")));
}

RestCall<Provider> RestClient::provider(int id) const
{
    return send<Provider>(request("provider", "GET", Host::Warehouse, path("providers", id)));
}

RestCall<Provider> RestClient::providerStore(const QJsonObject& body) const
{
    return send<Provider>(
        request("providerStore", "POST", Host::Warehouse, QStringLiteral("providers")).withJson(body));
}

RestCall<Provider> RestClient::providerUpdate(int id, const QJsonObject& body) const
{
    return send<Provider>(request("providerUpdate", "PUT", Host::Warehouse, path("providers", id)).withJson(body));
}

RestCall<QJsonValue> RestClient::providerDelete(int id) const
{
    return send<QJsonValue>(request("providerDelete", "DELETE", Host::Warehouse, path("providers", id)));
}

RestCall<QList<Attributes>> RestClient::attributeList() const
{
    return send<QList<Attributes>>(request("attributeList", "GET", Host::Warehouse, QStringLiteral("attributes")));
}

RestCall<Attributes> RestClient::attribute(int id) const
{
    // The accept header is set here, in attributeStore and in attributeUpdate, the attribute calls
    // that read a single record; attributeList and attributeDelete go without it.
    return send<Attributes>(request("attribute", "GET", Host::Warehouse, path("attributes", id))
                                .withHeader("accept", "application/json")
                                .withHeader("Content-Type", "multipart/form-data"));
}

RestCall<Attributes> RestClient::attributeStore(const QJsonObject& body) const
{
    return send<Attributes>(request("attributeStore", "POST", Host::Warehouse, QStringLiteral("attributes"))
                                .withHeader("accept", "application/json")
                                .withJson(body));
}

RestCall<Attributes> RestClient::attributeUpdate(int id, const QJsonObject& body) const
{
    return send<Attributes>(request("attributeUpdate", "PUT", Host::Warehouse, path("attributes", id))
                                .withHeader("accept", "application/json")
                                .withJson(body));
}

RestCall<QJsonValue> RestClient::attributeDelete(int id) const
{
    return send<QJsonValue>(request("attributeDelete", "DELETE", Host::Warehouse, path("attributes", id)));
}

// ---- Warehouse service: invoices, transfers, balances, counts

RestCall<QList<Invoice>> RestClient::invoiceList(const QueryItems& query) const
{
    // The caller's query is the whole filter; nothing is added to it here.
    return send<QList<Invoice>>(
        request("invoiceList", "GET", Host::Warehouse, QStringLiteral("invoices")).withQuery(query));
}

RestCall<Invoice> RestClient::invoiceData(int id) const
{
    return send<Invoice>(request("invoiceData", "GET", Host::Warehouse, path("invoices", id)));
}

// Stores through WarehouseV2, although invoiceList and invoiceData read through Warehouse. The
// total is the caller's figure: it is not compared with the lines and goes out unrounded, so
// 1234.5 stays 1234.5, where stuffInvoiceStore sends a whole number.
RestCall<Invoice> RestClient::invoiceStore(int providerId, const QList<InvoiceLine>& lines, double total) const
{
    const QJsonObject body{{QStringLiteral("total_sum"), total},
                           {QStringLiteral("provider_id"), providerId},
                           {QStringLiteral("products"), linesJson(lines)}};
    return send<Invoice>(
        request("invoiceStore", "POST", Host::WarehouseV2, QStringLiteral("invoices/products")).withJson(body));
}

// Sends accept as true and no provider_id, unlike invoiceStore. The total must be finite and fit a
// long long, because std::llround gives no defined result for NaN or a value out of range.
// Negative halves move away from zero as well: -1234.5 gives -1235.
RestCall<Invoice> RestClient::stuffInvoiceStore(const QList<InvoiceLine>& lines, double total) const
{
    // Whole sums only; std::llround takes halves away from zero (1234.5 gives 1235).
    const QJsonObject body{{QStringLiteral("total_sum"), qint64(std::llround(total))},
                           {QStringLiteral("products"), linesJson(lines)},
                           {QStringLiteral("accept"), true}};
    return send<Invoice>(
        request("stuffInvoiceStore", "POST", Host::WarehouseV2, QStringLiteral("invoices/stuffs")).withJson(body));
}

RestCall<InvoicePaid> RestClient::invoicePay(const QueryItems& query) const
{
    // A POST without a body: all it says is in the query, so the caller puts its values there and
    // not in a JSON object.
    return send<InvoicePaid>(
        request("invoicePay", "POST", Host::Warehouse, QStringLiteral("invoices/paid")).withQuery(query));
}

RestCall<QJsonValue> RestClient::invoiceAccept(const QueryItems& query) const
{
    // Goes to WarehouseV2 like the two store calls, while invoiceFilialAccept stays on Warehouse.
    // The path names no invoice, so the caller's query has to.
    return send<QJsonValue>(
        request("invoiceAccept", "PUT", Host::WarehouseV2, QStringLiteral("invoices/accept")).withQuery(query));
}

RestCall<QList<InvoiceFilial>> RestClient::invoiceFilialList(const QueryItems& query) const
{
    return send<QList<InvoiceFilial>>(
        request("invoiceFilialList", "GET", Host::Warehouse, QStringLiteral("filials/invoices")).withQuery(query));
}

RestCall<InvoiceFilial> RestClient::invoiceFilialData(int id) const
{
    // The prefix may hold a slash of its own: id 7 gives filials/invoices/7.
    return send<InvoiceFilial>(request("invoiceFilialData", "GET", Host::Warehouse, path("filials/invoices", id)));
}

RestCall<InvoiceFilial> RestClient::invoiceFilialStore(int filialId, const QList<InvoiceLine>& lines,
                                                       double total) const
{
    // Built here and not with linesJson(), because these lines are written by toTransferJson() and
    // not by toJson().
    QJsonArray products;
    for (const InvoiceLine& line : lines) {
        products.append(line.toTransferJson());
    }
    // As in invoiceStore the total goes out as given, neither rounded nor compared with the lines;
    // filial_id takes the place of provider_id.
    const QJsonObject body{{QStringLiteral("total_sum"), total},
                           {QStringLiteral("filial_id"), filialId},
                           {QStringLiteral("products"), products}};
    return send<InvoiceFilial>(
        request("invoiceFilialStore", "POST", Host::Warehouse, QStringLiteral("filials/invoices")).withJson(body));
}

RestCall<QJsonValue> RestClient::invoiceFilialAccept(const QueryItems& query) const
{
    return send<QJsonValue>(
        request("invoiceFilialAccept", "PUT", Host::Warehouse, QStringLiteral("filials/invoices/accept"))
            .withQuery(query));
}

RestCall<QList<Storage>> RestClient::storage() const
{
    return send<QList<Storage>>(request("storage", "GET", Host::Warehouse, QStringLiteral("storages")));
}

RestCall<StorageBarcode> RestClient::storageSearchByBarcode(const QString& barcode) const
{
    // The barcode is a text from start to end, so 0012 keeps its zeros, and it goes in the query,
    // not in the path. Although this is a search, the answer has to read as one StorageBarcode,
    // not as a list.
    return send<StorageBarcode>(
        request("storageSearchByBarcode", "GET", Host::Warehouse, QStringLiteral("storages/search-barcode"))
            .withQuery({{QStringLiteral("barcode"), barcode}}));
}

RestCall<QJsonValue> RestClient::storageCostPrice(const QJsonObject& body) const
{
    return send<QJsonValue>(
        request("storageCostPrice", "POST", Host::Warehouse, QStringLiteral("storages/cost-price")).withJson(body));
}

RestCall<QJsonValue> RestClient::storageDefaultAmount(const QJsonObject& entry) const
{
    // One entry is wrapped in a list under data: an entry E goes out as {"data": [E]}. A caller
    // passes the bare object; one already wrapped would end up nested twice.
    return send<QJsonValue>(
        request("storageDefaultAmount", "PUT", Host::Warehouse, QStringLiteral("storages/default-amount"))
            .withJson(QJsonObject{{QStringLiteral("data"), QJsonArray{entry}}}));
}

RestCall<QList<FilialStorage>> RestClient::filialStorage(const QueryItems& query) const
{
    return send<QList<FilialStorage>>(
        request("filialStorage", "GET", Host::Warehouse, QStringLiteral("filials/storages")).withQuery(query));
}

RestCall<QJsonValue> RestClient::filialStorageDefaultAmount(const QJsonObject& entry) const
{
    // The same wrapping as in storageDefaultAmount, so the entry has to be the bare object here
    // too.
    return send<QJsonValue>(
        request("filialStorageDefaultAmount", "PUT", Host::Warehouse, QStringLiteral("filials/storages/default-amount"))
            .withJson(QJsonObject{{QStringLiteral("data"), QJsonArray{entry}}}));
}

RestCall<QList<Inventory>> RestClient::inventoryList() const
{
    // The record is called Inventory but the route is spelt inventarizations, here and in the
    // other inventory calls; the spelling is part of the address and has to stay.
    return send<QList<Inventory>>(request("inventoryList", "GET", Host::Warehouse, QStringLiteral("inventarizations")));
}

RestCall<Inventory> RestClient::inventory(int id) const
{
    return send<Inventory>(request("inventory", "GET", Host::Warehouse, path("inventarizations", id)));
}

RestCall<Inventory> RestClient::inventoryCreate(const QJsonObject& body) const
{
    return send<Inventory>(
        request("inventoryCreate", "POST", Host::Warehouse, QStringLiteral("inventarizations")).withJson(body));
}

RestCall<Inventory> RestClient::inventoryAdd(int id, const QJsonObject& body) const
{
    // inventoryCreate sends its body as given, while adding items, completing and deleting put the
    // domain in. A caller need not set it, and a domain it did set is replaced.
    return send<Inventory>(request("inventoryAdd", "POST", Host::Warehouse, path("inventarizations", id, "/items"))
                               .withJson(withDomain(body, client_->domain())));
}

RestCall<Inventory> RestClient::inventoryComplete(int id) const
{
    // Nothing but the domain goes in the body; the path alone, such as
    // inventarizations/7/complete, says which count is meant.
    return send<Inventory>(
        request("inventoryComplete", "PUT", Host::Warehouse, path("inventarizations", id, "/complete"))
            .withJson(withDomain(emptyBody(), client_->domain())));
}

RestCall<QJsonValue> RestClient::inventoryDelete(int id) const
{
    // A DELETE with a JSON body, because the domain goes along; the other warehouse deletes send
    // no body.
    return send<QJsonValue>(request("inventoryDelete", "DELETE", Host::Warehouse, path("inventarizations", id))
                                .withJson(withDomain(emptyBody(), client_->domain())));
}

// ---- Order service

RestCall<QList<Menu>> RestClient::menuList() const
{
    return send<QList<Menu>>(request("menuList", "GET", Host::Order, QStringLiteral("menu")));
}

RestCall<QJsonValue> RestClient::menuStore(const FormBody& body) const
{
    // Storing and updating a menu entry hand back raw JSON, while the same calls for categories
    // and tables read the record from the answer.
    return send<QJsonValue>(request("menuStore", "POST", Host::Order, QStringLiteral("menu")).withForm(body));
}

RestCall<QJsonValue> RestClient::menuUpdate(int id, const FormBody& body) const
{
    // The POST with a PATCH override known from productUpdate; here the override is the whole
    // query, with no type beside it. menuCategoryUpdate and tableUpdate are built the same way.
    return send<QJsonValue>(
        request("menuUpdate", "POST", Host::Order, path("menu", id, "?_method=PATCH")).withForm(body));
}

RestCall<QJsonValue> RestClient::menuDelete(int id) const
{
    return send<QJsonValue>(request("menuDelete", "DELETE", Host::Order, path("menu", id)));
}

RestCall<QList<MenuCategory>> RestClient::menuCategoryList() const
{
    return send<QList<MenuCategory>>(request("menuCategoryList", "GET", Host::Order, QStringLiteral("menu-category")));
}

RestCall<MenuCategory> RestClient::menuCategory(int id) const
{
    return send<MenuCategory>(request("menuCategory", "GET", Host::Order, path("menu-category", id)));
}

RestCall<MenuCategory> RestClient::menuCategoryStore(const FormBody& body) const
{
    return send<MenuCategory>(
        request("menuCategoryStore", "POST", Host::Order, QStringLiteral("menu-category")).withForm(body));
}

RestCall<MenuCategory> RestClient::menuCategoryUpdate(int id, const FormBody& body) const
{
    return send<MenuCategory>(
        request("menuCategoryUpdate", "POST", Host::Order, path("menu-category", id, "?_method=PATCH")).withForm(body));
}

RestCall<QJsonValue> RestClient::menuCategoryDelete(int id) const
{
    return send<QJsonValue>(request("menuCategoryDelete", "DELETE", Host::Order, path("menu-category", id)));
}

RestCall<QList<FastAccess>> RestClient::fastaccessList() const
{
    return send<QList<FastAccess>>(request("fastaccessList", "GET", Host::Order, QStringLiteral("fast-access")));
}

RestCall<QList<FastAccess>> RestClient::fastaccessStore(const QJsonObject& body) const
{
    // Reads a list, as fastaccessList does, and not one record, so one continuation type fits both
    // calls.
    return send<QList<FastAccess>>(
        request("fastaccessStore", "POST", Host::Order, QStringLiteral("fast-access")).withJson(body));
}

RestCall<QList<Tables>> RestClient::tableList() const
{
    return send<QList<Tables>>(request("tableList", "GET", Host::Order, QStringLiteral("table")));
}

RestCall<Tables> RestClient::tableStore(const FormBody& body) const
{
    return send<Tables>(request("tableStore", "POST", Host::Order, QStringLiteral("table")).withForm(body));
}

RestCall<Tables> RestClient::tableUpdate(int id, const FormBody& body) const
{
    return send<Tables>(
        request("tableUpdate", "POST", Host::Order, path("table", id, "?_method=PATCH")).withForm(body));
}

RestCall<QJsonValue> RestClient::tableDelete(int id) const
{
    return send<QJsonValue>(request("tableDelete", "DELETE", Host::Order, path("table", id)));
}

RestCall<QList<Orders>> RestClient::orderList() const
{
    // The filter is fixed here, not taken from the caller: is_closed 0 asks for orders not closed
    // yet, with_items 1 for their lines. Keep with_items: Orders::read accepts an order without
    // lines, so leaving it out could show as empty orders and not as an error.
    return send<QList<Orders>>(request("orderList", "GET", Host::Order, QStringLiteral("orders"))
                                   .withQuery({{QStringLiteral("is_closed"), 0}, {QStringLiteral("with_items"), 1}}));
}

RestCall<QList<Orders>> RestClient::orderReport(const QueryItems& query) const
{
    // Reads the same record as orderList but adds neither is_closed nor with_items; a caller that
    // wants either puts it in its query.
    return send<QList<Orders>>(
        request("orderReport", "GET", Host::Order, QStringLiteral("report/order")).withQuery(query));
}

RestCall<QList<OrderProducts>> RestClient::orderProductReport(const QueryItems& query) const
{
    return send<QList<OrderProducts>>(
        request("orderProductReport", "GET", Host::Order, QStringLiteral("report/product")).withQuery(query));
}

RestCall<QList<Orders>> RestClient::productUsedOrders(const QueryItems& query, int id) const
{
    // Adds an id to the path of orderProductReport, giving report/product/7, and with it the
    // record changes from OrderProducts to Orders.
    return send<QList<Orders>>(
        request("productUsedOrders", "GET", Host::Order, path("report/product", id)).withQuery(query));
}

RestCall<QJsonValue> RestClient::logs(const QueryItems& query) const
{
    // The log is not read into a record, so its shape is for the caller to check.
    return send<QJsonValue>(request("logs", "GET", Host::Order, QStringLiteral("log")).withQuery(query));
}

RestCall<QList<Shifts>> RestClient::shiftReport(const QueryItems& query) const
{
    return send<QList<Shifts>>(request("shiftReport", "GET", Host::Order, QStringLiteral("shift")).withQuery(query));
}

RestCall<QList<Shifts>> RestClient::openShiftReport() const
{
    // Takes no query and has a longer path than shiftReport but reads the same Shifts record: each
    // shift has to carry earned as an object, or the whole answer counts as unreadable.
    return send<QList<Shifts>>(
        request("openShiftReport", "GET", Host::Order, QStringLiteral("shift/calculate-income")));
}

RestCall<QList<Waste>> RestClient::waste(const QueryItems& query) const
{
    return send<QList<Waste>>(request("waste", "GET", Host::Order, QStringLiteral("waste")).withQuery(query));
}

// ---- Auth service

RestCall<QJsonValue> RestClient::signIn(const QJsonObject& body) const
{
    // The domain is added to the caller's sign-in fields. The answer is handed on as raw JSON and
    // nothing of it is kept here, so taking the session from it is up to the continuation.
    return send<QJsonValue>(
        request("signIn", "POST", Host::Auth, QStringLiteral("auth/login")).withJson(withDomain(body, client_->domain())));
}

RestCall<QList<Role>> RestClient::roleList() const
{
    return send<QList<Role>>(request("roleList", "GET", Host::Auth, QStringLiteral("role")));
}

RestCall<QList<Filial>> RestClient::filialList() const
{
    // What the program calls a filial is a branch in this service's routes, here and in the other
    // filial methods; the warehouse routes say filials.
    return send<QList<Filial>>(request("filialList", "GET", Host::Auth, QStringLiteral("branch")));
}

RestCall<User> RestClient::user(const QString& uuid) const
{
    // The prefix ends in a slash because the overload for text ids adds none. The uuid must not be
    // empty, or the path would be just user/ and name nobody.
    return send<User>(request("user", "GET", Host::Auth, path("user/", uuid)));
}

RestCall<Filial> RestClient::filial(int id) const
{
    return send<Filial>(request("filial", "GET", Host::Auth, path("branch", id)));
}

RestCall<Filial> RestClient::filialStore(const QJsonObject& body) const
{
    // Storing, changing and deleting branches and users put the domain in the body;
    // companySettingsUpdate and companyUpdate send theirs without adding it.
    return send<Filial>(
        request("filialStore", "POST", Host::Auth, QStringLiteral("branch")).withJson(withDomain(body, client_->domain())));
}

RestCall<Filial> RestClient::filialUpdate(int id, const QJsonObject& body) const
{
    return send<Filial>(request("filialUpdate", "PUT", Host::Auth, path("branch", id)).withJson(withDomain(body, client_->domain())));
}

RestCall<QJsonValue> RestClient::filialDelete(int id) const
{
    // As in inventoryDelete, the body holds the domain alone and the path says which record goes.
    return send<QJsonValue>(
        request("filialDelete", "DELETE", Host::Auth, path("branch", id)).withJson(withDomain(emptyBody(), client_->domain())));
}

RestCall<QList<User>> RestClient::users() const
{
    return send<QList<User>>(request("users", "GET", Host::Auth, QStringLiteral("user")));
}

RestCall<User> RestClient::userStore(const QJsonObject& body) const
{
    return send<User>(request("userStore", "POST", Host::Auth, QStringLiteral("user")).withJson(withDomain(body, client_->domain())));
}

RestCall<User> RestClient::userUpdate(const QString& uuid, const QJsonObject& body) const
{
    return send<User>(request("userUpdate", "PUT", Host::Auth, path("user/", uuid)).withJson(withDomain(body, client_->domain())));
}

RestCall<User> RestClient::userPasswordUpdate(const QString& uuid, const QJsonObject& body) const
{
    // The password has a route of its own, with the uuid last: user/update-password/ and then the
    // id. The fields are the caller's, with the domain added, and the answer has to read as a
    // User.
    return send<User>(request("userPasswordUpdate", "PUT", Host::Auth, path("user/update-password/", uuid))
                          .withJson(withDomain(body, client_->domain())));
}

RestCall<QJsonValue> RestClient::userDelete(const QString& uuid) const
{
    return send<QJsonValue>(
        request("userDelete", "DELETE", Host::Auth, path("user/", uuid)).withJson(withDomain(emptyBody(), client_->domain())));
}

RestCall<QJsonValue> RestClient::companySettings() const
{
    return send<QJsonValue>(request("companySettings", "GET", Host::Auth, QStringLiteral("company/company_settings"))
                                .withHeader("accept", "application/json")
                                .withHeader("Content-Type", "application/json"));
}

RestCall<QJsonValue> RestClient::companySettingsUpdate(const QJsonObject& body) const
{
    // Writes to the same path companySettings reads, by POST and not by PUT, so the method alone
    // tells reading from writing.
    return send<QJsonValue>(
        request("companySettingsUpdate", "POST", Host::Auth, QStringLiteral("company/company_settings"))
            .withHeader("accept", "application/json")
            .withJson(body));
}

RestCall<Company> RestClient::companyUpdate(const FormBody& body) const
{
    QString id;
    // The path needs the id, but it comes inside the form, so it is looked up here and also stays
    // in the form. The loop does not stop at the first match: of two id fields the last one
    // counts.
    for (const auto& [name, value] : body.fields) {
        if (name == QLatin1String("id")) {
            // A value that has no text gives an empty id, even after an earlier field had one. The
            // caller has to put the id in the form as a text, since without it the path ends at
            // company/.
            id = HttpRequest::fieldText(value).value_or(QString());
        }
    }
    // Encoded like a user's id, so a/b stays one segment. This is a real PUT with a form, without
    // the POST and _method override of the other form updates.
    return send<Company>(request("companyUpdate", "PUT", Host::Auth,
                                 QStringLiteral("company/") + QString::fromLatin1(QUrl::toPercentEncoding(id)))
                             .withForm(body));
}

// ---- CRM service

RestCall<QList<Client>> RestClient::clients() const
{
    // The list sits at client/list, not at the bare client path, which clientStore posts to; one
    // client is client/7.
    return send<QList<Client>>(request("clients", "GET", Host::Crm, QStringLiteral("client/list")));
}

RestCall<Client> RestClient::client(int id) const
{
    return send<Client>(request("client", "GET", Host::Crm, path("client", id)));
}

RestCall<Client> RestClient::clientStore(const QJsonObject& body) const
{
    // Storing, changing and deleting a client put the domain in the body, as for branches and
    // users; the two reads send no body.
    return send<Client>(request("clientStore", "POST", Host::Crm, QStringLiteral("client")).withJson(withDomain(body, client_->domain())));
}

RestCall<Client> RestClient::clientUpdate(int id, const QJsonObject& body) const
{
    return send<Client>(request("clientUpdate", "PUT", Host::Crm, path("client", id)).withJson(withDomain(body, client_->domain())));
}

RestCall<QJsonValue> RestClient::clientDelete(int id) const
{
    return send<QJsonValue>(
        request("clientDelete", "DELETE", Host::Crm, path("client", id)).withJson(withDomain(emptyBody(), client_->domain())));
}

// ---- Queue service

RestCall<QList<Service>> RestClient::servicesList() const
{
    // The queue calls add no domain: bodies go out as the caller made them, and queueApi() is not
    // given the domain either.
    return send<QList<Service>>(request("servicesList", "GET", Host::Queue, QStringLiteral("services")));
}

RestCall<Service> RestClient::services(int id) const
{
    return send<Service>(request("services", "GET", Host::Queue, path("services", id)));
}

RestCall<Service> RestClient::servicesStore(const QJsonObject& body) const
{
    return send<Service>(request("servicesStore", "POST", Host::Queue, QStringLiteral("services")).withJson(body));
}

RestCall<Service> RestClient::servicesUpdate(int id, const QJsonObject& body) const
{
    return send<Service>(request("servicesUpdate", "PUT", Host::Queue, path("services", id)).withJson(body));
}

RestCall<QJsonValue> RestClient::servicesDelete(int id) const
{
    return send<QJsonValue>(request("servicesDelete", "DELETE", Host::Queue, path("services", id)));
}

// ---- Device agent

RestCall<QJsonValue> RestClient::libraStatus(const QueryItems& query) const
{
    // The agent calls run by the same RestCall rules as server calls, so a failed one skips its
    // continuation too; what differs is withoutSession, which request() sets from the host.
    return send<QJsonValue>(
        request("libraStatus", "GET", Host::Agent, QStringLiteral("libra/status")).withQuery(query));
}

RestCall<QJsonValue> RestClient::libraSettings(const QueryItems& query, const QJsonObject& body) const
{
    // Query and body are both sent and both come from the caller; neither is copied into the
    // other.
    return send<QJsonValue>(request("libraSettings", "POST", Host::Agent, QStringLiteral("libra/setSettings"))
                                .withQuery(query)
                                .withJson(body));
}

RestCall<QJsonValue> RestClient::libraUploadProducts(const QueryItems& query, const QJsonArray& items) const
{
    // The items are the body itself, a bare JSON array such as [A, B], not an object with a list
    // under a name as in storageDefaultAmount. No items give [].
    return send<QJsonValue>(request("libraUploadProducts", "POST", Host::Agent, QStringLiteral("libra/uploadProducts"))
                                .withQuery(query)
                                .withJson(items));
}

RestCall<QJsonValue> RestClient::barcodePrint(const QJsonObject& body) const
{
    // Unlike the libra calls this one has no query, so whatever the agent needs for printing has
    // to be in the body.
    return send<QJsonValue>(
        request("barcodePrint", "POST", Host::Agent, QStringLiteral("printer/print")).withJson(body));
}
