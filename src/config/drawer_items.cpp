/*
 * Holds the fixed layout of the navigation drawer as sections of key and route pairs, and finds
 * the key for a given route by searching that same list. Both functions work from one list, so an
 * entry's title and its route cannot drift apart.
 */
#include "config/drawer_items.h"

const QList<DrawerSection>& drawerSections()
{
    // The routes are the same strings AccessTable compares exactly, so a renamed route must change
    // in both places. A key need not resemble its route: "filial" opens "/filials".
    static const QList<DrawerSection> sections = {
        {"directories",
         {{"products", "/products"}, {"stuffs", "/stuffs"}, {"measurements", "/measurements"},
          {"departments", "/departments"}, {"providers", "/providers"}, {"filial", "/filials"},
          {"tables", "/tables"}, {"menu", "/menu"}, {"fastaccess", "/fastaccess"},
          {"menu category", "/menu-category"}, {"users", "/users"}, {"clients", "/clients"},
          {"services", "/services"}}},
        {"actions",
         {{"warehouse income", "/warehouse_income"}, {"stuff income", "/stuff_income"},
          {"filial income", "/filial_income"}, {"inventory", "/inventory_list"}}},
        {"report",
         {{"invoice list", "/invoice_list"}, {"order department products", "/order-department-products"},
          {"filial invoice list", "/invoice_filial_list"}, {"report archive monitoring", "/report_archive_monitoring"},
          {"report archive order", "/report_archive_order"}, {"storage", "/storage_view"},
          {"filial storage", "/filial_storage_view"}}},
        {"settings",
         {{"main settings", "/settings"}, {"barcode printer settings", "/barcode_settings"},
          {"libra settings", "/libra_settings"}}},
    };
    return sections;
}

QString drawerKeyForRoute(const QString& route)
{
    for (const DrawerSection& section : drawerSections()) {
        for (const DrawerItem& item : section.items) {
            // The first match wins, so a route should appear under one entry only.
            if (item.route == route) {
                return item.key;
            }
        }
    }
    return {};
}
