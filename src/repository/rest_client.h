/*
 * Declares the application's typed gateway to its back-end services. A public operation takes
 * plain arguments (ids, query items, a form or JSON body) and hands back a RestCall whose type
 * parameter names what the answer holds: a list for most list reads, one model for a single
 * record, raw QJsonValue where no model is bound. The private request() gives an HttpRequest for
 * one Host, and send() turns such a request into the typed call. Copies share one HTTP client but
 * carry their own set of hosts, and the operations are const, so calling them leaves the copy as
 * it was.
 */
#pragma once

#include "repository/http/http_request.h"
#include "constants/api_constants.h"
#include "repository/invoice_line.h"
#include "repository/models/action/filial_storage.h"
#include "repository/models/action/inventory.h"
#include "repository/models/action/invoice.h"
#include "repository/models/action/invoice_filial.h"
#include "repository/models/action/invoice_paid.h"
#include "repository/models/action/storage.h"
#include "repository/models/action/storage_barcode.h"
#include "repository/models/catalog/attributes.h"
#include "repository/models/catalog/client.h"
#include "repository/models/catalog/company.h"
#include "repository/models/catalog/department.h"
#include "repository/models/catalog/fast_access.h"
#include "repository/models/catalog/filial.h"
#include "repository/models/catalog/measure.h"
#include "repository/models/catalog/menu.h"
#include "repository/models/catalog/menu_category.h"
#include "repository/models/catalog/product.h"
#include "repository/models/catalog/provider.h"
#include "repository/models/catalog/role.h"
#include "repository/models/catalog/service.h"
#include "repository/models/catalog/tables.h"
#include "repository/models/catalog/user.h"
#include "repository/models/report/order_products.h"
#include "repository/models/report/orders.h"
#include "repository/models/report/shifts.h"
#include "repository/models/report/waste.h"
#include "repository/rest_call.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>

// A forward declaration is enough because the class only takes and holds a pointer to it. Code
// that calls into the client has to include its real header.
class HttpClient;

// The typed operations of the warehouse, order, auth, CRM and queue services and of the device
// agent. A small value over the shared HTTP client: controllers keep a copy made when they are
// created, which goes on working (with the client's current headers) after the registered one
// is replaced at sign-in or sign-out.
//
// Every operation answers with a RestCall; see rest_call.h for what its continuation may rely on.
// Bodies marked "+ domain" get the member "domain" from the globals here, not from the caller.
class RestClient {
public:
    // Takes no ownership of the client, which has to be kept alive elsewhere. The hosts are taken
    // by value, so later changes to the caller's ApiConstants do not reach this object.
    RestClient(HttpClient* client, ApiConstants hosts);

    // The registered client, or one over the shared HTTP client when none is registered yet.
    static RestClient current();

    // The reference lives only as long as this RestClient. current() returns by value, so a
    // reference kept from current().hosts() dangles once that statement ends; copy the
    // ApiConstants or keep the client first.
    const ApiConstants& hosts() const { return hosts_; }

    // Warehouse service: products and stuffs
    RestCall<QList<Product>> productList() const;
    RestCall<Product> product(int id) const;
    RestCall<QJsonValue> productStore(const FormBody& body) const;
    // Answers with raw JSON, where stuffUpdate() answers with a Product. A caller that needs the
    // changed record as a model asks for it again with product().
    RestCall<QJsonValue> productUpdate(int id, const FormBody& body) const;
    RestCall<QJsonValue> productDelete(int id) const;
    // Attributes travel as a JSON object through their own operation, while the product's own
    // fields go as a FormBody through productUpdate().
    RestCall<QJsonValue> productAttributes(int id, const QJsonObject& body) const;
    RestCall<QList<Product>> productSearch(const QueryItems& query) const;
    RestCall<QList<Product>> stuffList() const;
    RestCall<Product> stuff(int id) const;
    RestCall<Product> stuffStore(const FormBody& body) const;
    RestCall<Product> stuffUpdate(int id, const FormBody& body) const;
    RestCall<QJsonValue> stuffDelete(int id) const;
    // Answers with the whole stuff as a Product, so the caller can show the result without a
    // second read.
    RestCall<Product> stuffStructure(int id, const QJsonObject& body) const;

    // Warehouse service: departments, units, providers, attributes
    RestCall<QList<Department>> departmentList() const;
    RestCall<Department> department(int id) const;
    RestCall<Department> departmentStore(const QJsonObject& body) const;
    RestCall<Department> departmentUpdate(int id, const QJsonObject& body) const;
    RestCall<QJsonValue> departmentDelete(int id) const;
    RestCall<QList<Measure>> measurementList() const;
    RestCall<Measure> measurement(int id) const;
    RestCall<Measure> measurementStore(const QJsonObject& body) const;
    RestCall<Measure> measurementUpdate(int id, const QJsonObject& body) const;
    RestCall<QJsonValue> measurementDelete(int id) const;
    RestCall<QList<Provider>> providerList() const;
    RestCall<Provider> provider(int id) const;
    RestCall<Provider> providerStore(const QJsonObject& body) const;
    RestCall<Provider> providerUpdate(int id, const QJsonObject& body) const;
    RestCall<QJsonValue> providerDelete(int id) const;
    RestCall<QList<Attributes>> attributeList() const;
    RestCall<Attributes> attribute(int id) const;
    RestCall<Attributes> attributeStore(const QJsonObject& body) const;
    RestCall<Attributes> attributeUpdate(int id, const QJsonObject& body) const;
    RestCall<QJsonValue> attributeDelete(int id) const;

    // Warehouse service: invoices, transfers, balances, counts
    RestCall<QList<Invoice>> invoiceList(const QueryItems& query) const;
    RestCall<Invoice> invoiceData(int id) const;
    // The total is passed beside the lines and nothing in the signature ties the two together, so
    // the caller has to keep them in step. The first argument is a plain int here and in
    // invoiceFilialStore(), so the compiler will not notice a filial id given in place of a
    // provider id.
    RestCall<Invoice> invoiceStore(int providerId, const QList<InvoiceLine>& lines, double total) const;
    // Takes no provider, yet answers with the same Invoice type as invoiceStore().
    RestCall<Invoice> stuffInvoiceStore(const QList<InvoiceLine>& lines, double total) const;
    // There is no id parameter, so whatever picks out the invoice has to be among the query items.
    // The same goes for invoiceAccept() and invoiceFilialAccept().
    RestCall<InvoicePaid> invoicePay(const QueryItems& query) const;
    RestCall<QJsonValue> invoiceAccept(const QueryItems& query) const;
    RestCall<QList<InvoiceFilial>> invoiceFilialList(const QueryItems& query) const;
    RestCall<InvoiceFilial> invoiceFilialData(int id) const;
    RestCall<InvoiceFilial> invoiceFilialStore(int filialId, const QList<InvoiceLine>& lines, double total) const;
    RestCall<QJsonValue> invoiceFilialAccept(const QueryItems& query) const;
    RestCall<QList<Storage>> storage() const;
    RestCall<StorageBarcode> storageSearchByBarcode(const QString& barcode) const;
    RestCall<QJsonValue> storageCostPrice(const QJsonObject& body) const;
    RestCall<QJsonValue> storageDefaultAmount(const QJsonObject& entry) const;
    RestCall<QList<FilialStorage>> filialStorage(const QueryItems& query) const;
    RestCall<QJsonValue> filialStorageDefaultAmount(const QJsonObject& entry) const;
    RestCall<QList<Inventory>> inventoryList() const;
    RestCall<Inventory> inventory(int id) const;
    // The Inventory in the answer is what the later inventoryAdd() and inventoryComplete() calls
    // refer to by id.
    RestCall<Inventory> inventoryCreate(const QJsonObject& body) const;
    RestCall<Inventory> inventoryAdd(int id, const QJsonObject& body) const;
    // Sends nothing but the id, so whatever the count should contain has to be handed over
    // earlier, through inventoryCreate() or inventoryAdd().
    RestCall<Inventory> inventoryComplete(int id) const;
    RestCall<QJsonValue> inventoryDelete(int id) const;

    // Order service
    RestCall<QList<Menu>> menuList() const;
    RestCall<QJsonValue> menuStore(const FormBody& body) const;
    // As with menuStore(), the answer is raw JSON. No operation reads a single menu entry, so
    // getting the models again means calling menuList().
    RestCall<QJsonValue> menuUpdate(int id, const FormBody& body) const;
    RestCall<QJsonValue> menuDelete(int id) const;
    RestCall<QList<MenuCategory>> menuCategoryList() const;
    RestCall<MenuCategory> menuCategory(int id) const;
    RestCall<MenuCategory> menuCategoryStore(const FormBody& body) const;
    RestCall<MenuCategory> menuCategoryUpdate(int id, const FormBody& body) const;
    RestCall<QJsonValue> menuCategoryDelete(int id) const;
    RestCall<QList<FastAccess>> fastaccessList() const;
    // Answers with a list rather than one entry, in the same type as fastaccessList(), so one
    // handler can serve both.
    RestCall<QList<FastAccess>> fastaccessStore(const QJsonObject& body) const;
    RestCall<QList<Tables>> tableList() const;
    RestCall<Tables> tableStore(const FormBody& body) const;
    RestCall<Tables> tableUpdate(int id, const FormBody& body) const;
    RestCall<QJsonValue> tableDelete(int id) const;
    RestCall<QList<Orders>> orderList() const;
    RestCall<QList<Orders>> orderReport(const QueryItems& query) const;
    RestCall<QList<OrderProducts>> orderProductReport(const QueryItems& query) const;
    RestCall<QList<Orders>> productUsedOrders(const QueryItems& query, int id) const;
    RestCall<QJsonValue> logs(const QueryItems& query) const;
    RestCall<QList<Shifts>> shiftReport(const QueryItems& query) const;
    // Takes no query, unlike shiftReport(), but shares its Shifts model, so both results can feed
    // the same view.
    RestCall<QList<Shifts>> openShiftReport() const;
    RestCall<QList<Waste>> waste(const QueryItems& query) const;

    // Auth service
    RestCall<QJsonValue> signIn(const QJsonObject& body) const;
    RestCall<QList<Role>> roleList() const;
    RestCall<QList<Filial>> filialList() const;
    // Users are keyed by a string uuid, not by an int id as filials, clients and services are.
    RestCall<User> user(const QString& uuid) const;
    RestCall<Filial> filial(int id) const;
    RestCall<Filial> filialStore(const QJsonObject& body) const;
    RestCall<Filial> filialUpdate(int id, const QJsonObject& body) const;
    RestCall<QJsonValue> filialDelete(int id) const;
    RestCall<QList<User>> users() const;
    RestCall<User> userStore(const QJsonObject& body) const;
    RestCall<User> userUpdate(const QString& uuid, const QJsonObject& body) const;
    // Kept apart from userUpdate(), though both take a uuid and a JSON object: the compiler cannot
    // tell a password body from a profile body.
    RestCall<User> userPasswordUpdate(const QString& uuid, const QJsonObject& body) const;
    RestCall<QJsonValue> userDelete(const QString& uuid) const;
    RestCall<QJsonValue> companySettings() const;
    RestCall<QJsonValue> companySettingsUpdate(const QJsonObject& body) const;
    // The path takes the company id from the body's "id".
    RestCall<Company> companyUpdate(const FormBody& body) const;

    // CRM service
    RestCall<QList<Client>> clients() const;
    RestCall<Client> client(int id) const;
    RestCall<Client> clientStore(const QJsonObject& body) const;
    RestCall<Client> clientUpdate(int id, const QJsonObject& body) const;
    RestCall<QJsonValue> clientDelete(int id) const;

    // Queue service
    RestCall<QList<Service>> servicesList() const;
    RestCall<Service> services(int id) const;
    RestCall<Service> servicesStore(const QJsonObject& body) const;
    RestCall<Service> servicesUpdate(int id, const QJsonObject& body) const;
    RestCall<QJsonValue> servicesDelete(int id) const;

    // Device agent (scales and the label printer)
    RestCall<QJsonValue> libraStatus(const QueryItems& query) const;
    // Takes both a query and a body, so callers must put each value in the right one;
    // libraStatus() has the query alone.
    RestCall<QJsonValue> libraSettings(const QueryItems& query, const QJsonObject& body) const;
    RestCall<QJsonValue> libraUploadProducts(const QueryItems& query, const QJsonArray& items) const;
    RestCall<QJsonValue> barcodePrint(const QJsonObject& body) const;

private:
    // Chosen per request, so that a path is given without its host. Warehouse and WarehouseV2 are
    // separate values, and a path meant for one must not be paired with the other.
    enum class Host { Warehouse, WarehouseV2, Order, Auth, Crm, Queue, Agent };

    // Gives back a value and sends nothing itself, which leaves room to add a query or a body
    // before send().
    HttpRequest request(const char* operation, const char* method, Host host, const QString& path) const;
    // T cannot be deduced from the argument, so it has to be spelled out and match the operation's
    // declared RestCall. The template is only declared here, so its definition must be visible
    // wherever it is used.
    template <class T> RestCall<T> send(const HttpRequest& request) const;

    // Not owned. A QPointer turns null when the client is destroyed, so a copy kept by a
    // long-lived controller never holds a dangling address, but it must be tested before use.
    QPointer<HttpClient> client_;
    // Each copy has its own, fixed at construction as no member offers a way to change it.
    ApiConstants hosts_;
};
