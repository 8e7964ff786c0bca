/*
 * Checks the tables behind navigation: how a requested name is turned into a route with
 * parameters, and which routes a business type and role may see. matchRoute() is fed exact names,
 * parameter routes, prefixes and misfits, and falls back to "/" when nothing fits. The drawer's
 * entries are checked against the route table, and AccessTable both route by route and by the
 * number of routes per role, so an added or lost row shows up.
 */
#include "config/access_table.h"
#include "config/drawer_items.h"
#include "utils/route_table.h"

#include <QTest>

class RoutesTest : public QObject {
    Q_OBJECT
private slots:
    void matching_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("parameters");
        QTest::newRow("exact") << "/products" << "/products" << QVariantMap{};
        // A missing leading slash is supplied before the lookup.
        QTest::newRow("without leading slash") << "measurements" << "/measurements" << QVariantMap{};
        QTest::newRow("literal child") << "/products/create" << "/products/create" << QVariantMap{};
        // The segment in the place of :id is handed over as text, "5" and not a number.
        QTest::newRow("parameter") << "/product/edit/5" << "/product/edit/:id" << QVariantMap{{"id", "5"}};
        QTest::newRow("misspelt provider route kept") << "/droviders/edit/3" << "/droviders/edit/:id" << QVariantMap{{"id", "3"}};
        // With no full match, trailing segments are given up until a route fits: /products/unknown
        // is none, /products is. The dropped segments do not turn up as parameters.
        QTest::newRow("longest prefix") << "/products/unknown/page" << "/products" << QVariantMap{};
        // Only the /droviders spelling has an edit route, so this name falls back to its prefix
        // and the 3 is lost.
        QTest::newRow("prefix of a parameter route") << "/providers/edit/3" << "/providers" << QVariantMap{};
        // Case counts, so /Products is not /products and ends at the root.
        QTest::newRow("wrong capitals") << "/Products" << "/" << QVariantMap{};
        QTest::newRow("nothing matches") << "/no/such/page" << "/" << QVariantMap{};
        QTest::newRow("empty") << "" << "/" << QVariantMap{};
        QTest::newRow("root") << "/" << "/" << QVariantMap{};
        QTest::newRow("trailing slash route") << "/fastaccess/edit/" << "/fastaccess/edit/" << QVariantMap{};
        // The route is written with a trailing slash in the table, yet is found without it, and
        // the answer carries the table's spelling.
        QTest::newRow("trailing slash omitted") << "/fastaccess/edit" << "/fastaccess/edit/" << QVariantMap{};
        // The query is cut off before matching and its items join the path parameters in the same
        // map.
        QTest::newRow("query") << "/invoice-view/12?tab=items" << "/invoice-view/:id"
                               << QVariantMap{{"id", "12"}, {"tab", "items"}};
        // A parameter needs a segment to fill it. Without one the :id route does not fit, and no
        // shorter route but "/" is left.
        QTest::newRow("too short for the parameter") << "/invoice-view" << "/" << QVariantMap{};
    }

    void matching()
    {
        QFETCH(QString, name);
        QFETCH(QString, route);
        QFETCH(QVariantMap, parameters);
        const RouteMatch match = matchRoute(name);
        QCOMPARE(match.route, route);
        // The whole map is compared, so a stray extra parameter fails a row as much as a missing
        // one.
        QCOMPARE(match.parameters, parameters);
    }

    void everyDrawerRouteIsInTheTable()
    {
        for (const DrawerSection& section : drawerSections()) {
            for (const DrawerItem& item : section.items) {
                // Asks findRoute() because matchRoute() answers with a prefix or "/" for an
                // unknown name, which would hide a drawer entry without a route.
                QVERIFY2(findRoute(item.route), qPrintable(item.route));
            }
        }
    }

    void access_data()
    {
        QTest::addColumn<QString>("businessType");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("shown");
        QTest::newRow("manager sees settings") << "store" << "warehouseManager" << "/settings" << true;
        QTest::newRow("manager lacks users") << "store" << "warehouseManager" << "/users" << false;
        QTest::newRow("store owner users") << "store" << "owner" << "/users" << true;
        // An administrator is given the owner's routes; rowSizes() counts the café's rows under
        // this role too.
        QTest::newRow("administrator as owner") << "store" << "administrator" << "/barcode_settings" << true;
        QTest::newRow("store has no stuffs") << "store" << "owner" << "/stuffs" << false;
        QTest::newRow("cafe owner stuffs") << "cafe" << "owner" << "/stuffs" << true;
        QTest::newRow("cafe owner menu") << "cafe" << "owner" << "/menu" << true;
        QTest::newRow("cafe owner tables") << "cafe" << "owner" << "/tables" << true;
        // A café reads its own rows together with the store rows.
        QTest::newRow("cafe owner clients from store") << "cafe" << "owner" << "/clients" << true;
        QTest::newRow("cafe owner scales from store") << "cafe" << "owner" << "/libra_settings" << true;
        QTest::newRow("cafe owner label printer from store") << "cafe" << "owner" << "/barcode_settings" << true;
        QTest::newRow("cafe owner reports of its own") << "cafe" << "owner" << "/report_archive_order" << true;
        QTest::newRow("cafe manager stuff income") << "cafe" << "warehouseManager" << "/stuff_income" << true;
        QTest::newRow("cafe manager settings from store") << "cafe" << "warehouseManager" << "/settings" << true;
        // Reading the store rows as well must not widen a role: /users is refused to the manager
        // in both types.
        QTest::newRow("cafe manager lacks users") << "cafe" << "warehouseManager" << "/users" << false;
        QTest::newRow("cafe manager lacks menu") << "cafe" << "warehouseManager" << "/menu" << false;
        // A business type with no rows of its own gets the store's rows instead of an empty
        // drawer.
        QTest::newRow("type without rows reads store") << "stamotology" << "owner" << "/clients" << true;
        QTest::newRow("services for nobody") << "cafe" << "owner" << "/services" << false;
        QTest::newRow("services for nobody in store") << "store" << "owner" << "/services" << false;
        // A role without rows gets nothing, not even a route that other roles share.
        QTest::newRow("unknown role") << "store" << "cashier" << "/products" << false;
    }

    void access()
    {
        QFETCH(QString, businessType);
        QFETCH(QString, role);
        QFETCH(QString, route);
        QFETCH(bool, shown);
        QCOMPARE(AccessTable::allows(businessType, role, route), shown);
    }

    void rowSizes()
    {
        // Exact counts on purpose: adding or removing a row in the access table means changing
        // these figures too.
        QCOMPARE(AccessTable::routesFor("store", "owner").size(), 17);
        // 23 café rows and the store's clients, scales and label printer; 11 and the store's settings.
        QCOMPARE(AccessTable::routesFor("cafe", "administrator").size(), 26);
        QCOMPARE(AccessTable::routesFor("cafe", "warehouseManager").size(), 12);
        // Own rows and store rows are put together, and a route must still be listed once, or it
        // would appear twice to whoever walks the list.
        QCOMPARE(AccessTable::routesFor("cafe", "owner").count("/products"), 1);
    }
};

QTEST_GUILESS_MAIN(RoutesTest)
#include "routes_test.moc"
