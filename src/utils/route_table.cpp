/*
 * Holds the page table and resolves names against it. findRoute() compares the whole name as text,
 * while matchRoute() cuts off the query, splits the path into segments and scans the table for the
 * best prefix. The winning entry's name is then returned together with the parameters from the
 * query and the path. Both lookups go through pages(), so a new row is visible to them without
 * further registration.
 */
#include "utils/route_table.h"

#include <QUrlQuery>

const QList<RouteEntry>& pages()
{
    // Built on the first call and kept until the program ends, so the entry pointers taken from it
    // stay valid. Row order matters only when matchRoute() finds two equally good routes: the
    // earlier one stays.
    static const QList<RouteEntry> table = {
        {"/no-connection", "NoConnectionPage", ""},
        {"/splash-screen", "SplashScreen", ""},
        {"/", "HomePage", "HomeController"},
        {"/login", "LoginPage", ""},
        {"/storage_view", "StorageView", ""},
        {"/inventory_list", "InventoryList", ""},
        {"/filial_storage_view", "FilialStorageView", ""},
        {"/invoice_list", "InvoiceList", ""},
        {"/warehouse_income", "WarehouseIncome", ""},
        {"/stuff_income", "StuffIncome", ""},
        {"/invoice-view/:id", "InvoiceView", ""},
        {"/filial_income", "FilialIncome", ""},
        {"/invoice_filial_list", "InvoiceFilialList", ""},
        {"/invoice-filial-view/:id", "InvoiceFilialView", ""},
        {"/products", "ProductList", ""},
        {"/products/create", "ProductCreate", ""},
        {"/settings", "Settings", ""},
        {"/libra_settings", "LibraSettings", ""},
        {"/barcode_settings", "BarcodeSettings", ""},
        {"/product/edit/:id", "ProductEdit", "ProductsController"},
        {"/menu-category", "MenuCategoryList", ""},
        {"/menu-category/create", "MenuCategoryCreate", "MenuCategoryController"},
        {"/menu-category/edit/:id", "MenuCategoryEdit", "MenuCategoryController"},
        {"/tables", "TableList", "TablesController"},
        {"/menu", "MenuList", "MenuController"},
        {"/stuffs", "StuffList", ""},
        {"/stuffs/create", "StuffCreate", "StuffsController"},
        {"/stuff/edit/:id", "StuffEdit", "StuffsController"},
        {"/attributes", "AttributeList", ""},
        {"/attributes/create", "AttributeCreate", "AttributesController"},
        {"/attribute/edit/:id", "AttributeEdit", "AttributesController"},
        {"/measurements", "MeasurementList", ""},
        {"/measurements/create", "MeasurementCreate", "MeasurementsController"},
        {"/measurements/edit/:id", "MeasurementEdit", "MeasurementsController"},
        {"/departments", "DepartmentList", ""},
        {"/departments/create", "DepartmentCreate", "DepartmentsController"},
        {"/departments/edit/:id", "DepartmentEdit", "DepartmentsController"},
        {"/fastaccess", "FastAccessList", ""},
        {"/fastaccess/edit/", "FastAccessEdit", ""},
        {"/providers", "ProviderList", ""},
        {"/providers/create", "ProviderCreate", "ProvidersController"},
        // The provider list has always opened its edit page under this name.
        {"/droviders/edit/:id", "ProviderEdit", "ProvidersController"},
        {"/filials", "FilialList", ""},
        {"/filials/create", "FilialCreate", "FilialsController"},
        {"/filials/edit/:id", "FilialEdit", "FilialsController"},
        {"/users", "UserList", ""},
        {"/users/create", "UserCreate", "UsersController"},
        {"/users/edit/:id", "UserEdit", "UsersController"},
        {"/services", "ServiceList", ""},
        {"/services/create", "ServiceCreate", "ServicesController"},
        {"/services/edit/:id", "ServiceEdit", "ServicesController"},
        {"/clients", "ClientList", ""},
        {"/clients/create", "ClientCreate", "ClientsController"},
        {"/clients/edit/:id", "ClientEdit", "ClientsController"},
        {"/report_archive_monitoring", "OrderLogsMonitoring", ""},
        {"/report_archive_order", "OrderLogs", ""},
        {"/order-department-products", "OrderDepartmentProduct", ""},
        {"/inventory_change", "InventoryChange", ""},
        {"/inventory_view", "InventoryView", ""},
        {"/waiter-orders", "WaiterOrderList", ""},
        {"/order-earns", "OrderEarns", ""},
        {"/order-products", "OrderProduct", ""},
        {"/shifts", "Shift", ""},
        {"/shift-data", "ShiftData", ""},
    };
    return table;
}

const RouteEntry* findRoute(const QString& routeName)
{
    // Parameters are not filled in here: "/users/edit/:id" is found, "/users/edit/5" is not.
    // Slashes count too, so "/fastaccess/edit/" needs its last one.
    for (const RouteEntry& entry : pages()) {
        if (entry.name == routeName) {
            return &entry;
        }
    }
    return nullptr;
}

namespace {

QStringList segmentsOf(const QString& path)
{
    // Skipping empty parts makes "products", "/products" and "/products/" equal, and gives no
    // segments at all for "/".
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Whether the route's segments match the first segments of the name; parameters collected.
bool matches(const QStringList& routeSegments, const QStringList& nameSegments, QVariantMap& parameters)
{
    // A route longer than the name cannot be its prefix: "/menu-category/edit" without an id
    // misses the edit route and falls back to "/menu-category".
    if (routeSegments.size() > nameSegments.size()) {
        return false;
    }
    // Collected apart, so a route that fails halfway leaves the caller's map untouched.
    QVariantMap found;
    for (qsizetype i = 0; i < routeSegments.size(); ++i) {
        const QString& segment = routeSegments.at(i);
        if (segment.startsWith(QLatin1Char(':'))) {
            // The key loses its colon; the value is the path segment as written, with no
            // percent-decoding.
            found.insert(segment.mid(1), nameSegments.at(i));
        } else if (segment != nameSegments.at(i)) {
            return false;
        }
    }
    parameters = found;
    return true;
}

}  // namespace

RouteMatch matchRoute(const QString& name)
{
    const qsizetype queryAt = name.indexOf(QLatin1Char('?'));
    // The query goes first, or "?a=b" would stick to the last segment and spoil its comparison.
    const QString path = queryAt < 0 ? name : name.left(queryAt);

    const QStringList nameSegments = segmentsOf(path);
    const RouteEntry* best = nullptr;
    QVariantMap bestParameters;
    qsizetype bestLength = 0;
    for (const RouteEntry& entry : pages()) {
        const QStringList routeSegments = segmentsOf(entry.name);
        if (routeSegments.isEmpty()) {
            continue;  // the root is the fallback
        }
        QVariantMap parameters;
        if (!matches(routeSegments, nameSegments, parameters)) {
            continue;
        }
        // Longest prefix wins; between two of the same length a literal route beats a parameter.
        const bool longer = routeSegments.size() > bestLength;
        const bool moreLiteral = routeSegments.size() == bestLength && parameters.isEmpty() && !bestParameters.isEmpty();
        // For "/menu-category/edit/7", "/menu-category" leads with length 1 until
        // "/menu-category/edit/:id" takes over with length 3 and id = "7". Name segments beyond
        // the winning route are ignored.
        if (longer || moreLiteral) {
            best = &entry;
            bestLength = routeSegments.size();
            bestParameters = parameters;
        }
    }

    // Without a winner the name opens the root page, and any query parameters still go with it.
    RouteMatch result{best ? best->name : routes::home, {}};
    if (queryAt >= 0) {
        const QUrlQuery query(name.mid(queryAt + 1));
        for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
            // A key repeated in the query keeps its last value, since insert() replaces.
            result.parameters.insert(key, value);
        }
    }
    // Path parameters go in after the query so that they win: "/users/edit/5?id=9" gives id "5".
    for (auto it = bestParameters.cbegin(); it != bestParameters.cend(); ++it) {
        result.parameters.insert(it.key(), it.value());
    }
    return result;
}
