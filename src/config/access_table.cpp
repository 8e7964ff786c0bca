/*
 * Answers which routes a role may see from a fixed table keyed by business type, then by role
 * name. routesFor() merges the "store" rows with the rows of the given type, and allows() is a
 * membership test on that merged list. Keys and routes are compared exactly, upper and lower case
 * included.
 */
#include "config/access_table.h"

#include <QHash>

namespace {

using RoleRoutes = QHash<QString, QStringList>;

const QHash<QString, RoleRoutes>& roles()
{
    // The lambda runs once, on the first call; later calls share the finished table.
    static const QHash<QString, RoleRoutes> table = [] {
        const QStringList storeOwner = {
            "/products", "/measurements", "/providers", "/filials", "/fastaccess", "/users",
            "/clients", "/warehouse_income", "/filial_income", "/invoice_list", "/invoice_filial_list",
            "/storage_view", "/filial_storage_view", "/settings", "/libra_settings", "/barcode_settings",
            "/inventory_list"};
        const QStringList storeWarehouseManager = {
            "/products", "/providers", "/clients", "/warehouse_income", "/filial_income", "/invoice_list",
            "/invoice_filial_list", "/storage_view", "/filial_storage_view", "/settings", "/inventory_list"};
        const QStringList cafeOwner = {
            "/products", "/stuffs", "/measurements", "/departments", "/providers", "/filials", "/tables",
            "/menu", "/fastaccess", "/menu-category", "/users", "/warehouse_income", "/stuff_income",
            "/filial_income", "/invoice_list", "/order-department-products", "/invoice_filial_list",
            "/report_archive_monitoring", "/report_archive_order", "/storage_view", "/filial_storage_view",
            "/settings", "/inventory_list"};
        const QStringList cafeWarehouseManager = {
            "/products", "/providers", "/clients", "/warehouse_income", "/stuff_income", "/filial_income",
            "/invoice_list", "/invoice_filial_list", "/storage_view", "/filial_storage_view", "/inventory_list"};
        // Owner and administrator share one list within each business type, so an edit to
        // storeOwner or cafeOwner changes both roles.
        return QHash<QString, RoleRoutes>{
            {"store", {{"owner", storeOwner}, {"administrator", storeOwner}, {"warehouseManager", storeWarehouseManager}}},
            {"cafe", {{"owner", cafeOwner}, {"administrator", cafeOwner}, {"warehouseManager", cafeWarehouseManager}}},
        };
    }();
    return table;
}

}  // namespace

QStringList AccessTable::routesFor(const QString& businessType, const QString& roleName)
{
    const auto& table = roles();
    // The "store" rows are the base every installation has: a type's own rows only add to them,
    // so a café keeps the clients, scale, label printer and settings entries the store rows give.
    QStringList routes = table.value(QStringLiteral("store")).value(roleName);
    // An unknown type is not an error: the search fails and the store rows are returned as they
    // are.
    const auto own = table.constFind(businessType);
    if (own != table.constEnd()) {
        for (const QString& route : own->value(roleName)) {
            // Skips routes the store rows already gave. For a café's warehouseManager, only
            // "/stuff_income" is new, so 11 routes become 12; for "store" itself every route is a
            // repeat and nothing is added.
            if (!routes.contains(route)) {
                routes << route;
            }
        }
    }
    return routes;
}

bool AccessTable::allows(const QString& businessType, const QString& roleName, const QString& route)
{
    return routesFor(businessType, roleName).contains(route);
}

QStringList AccessTable::businessTypes()
{
    // Includes "store" itself. QHash keeps no order, so a caller that shows these names must sort
    // them.
    return roles().keys();
}
