/*
 * Drives a Router over a bare QStackedWidget and checks its page stack, its parameters and the
 * lifetime of what pages register. The fallback builder makes a label for each route without a
 * builder of its own and registers a PageController scoped to that label. When a page leaves the
 * stack its controller is closed and writes its route into the shared list, so the list shows
 * which pages went and in what order.
 */
#include "utils/service_locator.h"
#include "screen/router.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

// Routes of the closed controllers, oldest first. It grows through a whole test, so later checks
// also see earlier entries.
QStringList closed;

// A page controller: registered by its page with the page as scope.
struct PageController : Lifecycle {
    explicit PageController(QString route) : route(std::move(route)) {}
    void onClose() override { closed << route; }
    QString route;
};

}  // namespace

class RouterTest : public QObject {
    Q_OBJECT
private:
    QStackedWidget host;
    std::unique_ptr<Router> router;

private slots:
    void init()
    {
        // Emptied here rather than in cleanup(), where taking down the router and the services may
        // still close controllers and add to it.
        closed.clear();
        router = std::make_unique<Router>(&host);
        // With no transition time a page change is over when the call returns, so the tests can
        // check the stack straight away.
        router->setTransitionMilliseconds(0);
        router->setFallbackBuilder([](const RouteMatch& match, const QVariantMap&) {
            auto* page = new QLabel(match.route);
            // One controller per route name, tagged, so that pages of different routes keep their own.
            services().put(std::make_unique<PageController>(match.route), false, page, match.route);
            return page;
        });
    }

    void cleanup()
    {
        router.reset();
        services().clear();
    }

    void pushAndBackWithAResult()
    {
        router->offAll("/products");
        QVariant received;
        QObject context;
        // The callback is tied to the context object and gets the value handed to back() when the
        // new page is left.
        router->to("/products/create", {}, &context, [&](const QVariant& result) { received = result; });
        QCOMPARE(router->currentRoute(), QStringLiteral("/products/create"));
        QVERIFY(router->canGoBack());
        router->back(QStringLiteral("saved"));
        QCOMPARE(router->currentRoute(), QStringLiteral("/products"));
        QCOMPARE(received, QVariant(QStringLiteral("saved")));
        QCOMPARE(closed, QStringList{"/products/create"});
        QVERIFY(!router->canGoBack());
        router->back();  // nothing under the last page: stays
        QCOMPARE(router->currentRoute(), QStringLiteral("/products"));
    }

    void resultDroppedWhenItsContextIsGone()
    {
        router->offAll("/");
        bool called = false;
        {
            // The context dies at the closing brace while /products is still open, so back(1)
            // finds no one to give its result to. A callback run all the same could touch
            // variables that are gone.
            QObject context;
            router->to("/products", {}, &context, [&](const QVariant&) { called = true; });
        }
        router->back(1);
        QVERIFY(!called);
    }

    void replaceAndReplaceAllRemoveTheLeavingControllers()
    {
        router->offAll("/");
        router->to("/measurements");
        router->to("/measurements/create");
        // off() replaces only the top page: the stack goes from /, /measurements,
        // /measurements/create to /, /measurements, /measurements/edit/:id, and the depth stays 3.
        router->off("/measurements/edit/4");
        QCOMPARE(closed, QStringList{"/measurements/create"});
        QCOMPARE(router->currentParameters().value("id"), QVariant("4"));
        QCOMPARE(router->depth(), 3);
        router->offAll("/users");
        QCOMPARE(router->depth(), 1);
        // The first entry is still the one from off(). offAll() then closes the three remaining
        // pages from the top down. Controllers carry the route pattern, hence :id and not 4.
        QCOMPARE(closed, (QStringList{"/measurements/create", "/measurements/edit/:id", "/measurements", "/"}));
        QVERIFY(services().find<PageController>("/users"));
        QVERIFY(!services().find<PageController>("/"));
    }

    void rootStaysUntilEveryPageIsReplaced()
    {
        auto* start = new QLabel("start");
        // A root page is put in directly, without a route or a builder. It survives to() and
        // back(), and only offAll() takes it out.
        router->setRoot(start);
        QVERIFY(router->rootInStack());
        router->to("/products");
        QVERIFY(router->rootInStack());
        router->back();
        QCOMPARE(router->currentPage(), start);
        router->offAll("/login");
        QVERIFY(!router->rootInStack());
    }

    void aPageBeingBuiltSeesItselfAsCurrent()
    {
        QString seen;
        QVariantMap parameters;
        // The builder runs inside to(), so the router has to set the current route and parameters
        // before it calls it. A page that reads its id while being built depends on that order.
        router->registerPage("/product/edit/:id", [&](const RouteMatch&, const QVariantMap&) {
            seen = router->currentRoute();
            parameters = router->currentParameters();
            return new QLabel;
        });
        router->offAll("/products");
        router->to("/product/edit/9");
        QCOMPARE(seen, QStringLiteral("/product/edit/:id"));
        QCOMPARE(parameters.value("id"), QVariant("9"));
    }

    void pagesUnderTheTopStayAsTheyWere()
    {
        router->offAll("/products");
        QWidget* list = router->currentPage();
        router->to("/products/create");
        router->back();
        // The same pointer, not just the same route: the page is kept while covered and is not
        // built again on the way back.
        QCOMPARE(router->currentPage(), list);
        QCOMPARE(host.currentWidget(), list);
    }
};

QTEST_MAIN(RouterTest)
#include "router_test.moc"
