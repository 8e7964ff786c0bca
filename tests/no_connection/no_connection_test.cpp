/*
 * Runs a real Router and ConnectionService on a monitor whose answers the test sets, and checks
 * when the no-connection page opens, stays and goes away. Network events enter through the
 * monitor's signal, pass the service and end as a route change that the tests read from the
 * router; a press on refresh asks for the state without an event. init() builds the whole chain
 * anew for each test and leaves /products on top with half-typed text in it, so a page that was
 * rebuilt instead of kept would show by its lost text.
 */
#include "components/theme/theme.h"
#include "features/loading/loading_controller.h"
#include "features/no_connection/connection_service.h"
#include "features/no_connection/no_connection_controller.h"
#include "features/no_connection/ui/no_connection_page.h"
#include "platform/connectivity_monitor.h"
#include "screen/router.h"
#include "utils/route_table.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// The system's network as the test wants it.
class DrivenMonitor : public ConnectivityMonitor {
public:
    bool isConnected() const override { return connected; }
    void report(bool now)
    {
        // Stored before the signal goes out, so a slot that calls isConnected() reads the same
        // answer as the signal carries.
        connected = now;
        emit connectivityChanged(now);
    }
    // Public so that a test can set it without emitting, as when the network returns and nobody is
    // told.
    bool connected = true;
};

}  // namespace

class NoConnectionTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QStackedWidget> host;
    // Borrowed: init() moves the router into the services, so this must not be used once cleanup()
    // has cleared them.
    Router* router = nullptr;
    DrivenMonitor* monitor = nullptr;
    QPointer<QLineEdit> typing;  // the page under the no-connection page, with the user's input

    NoConnectionPage* shownPage() const { return qobject_cast<NoConnectionPage*>(router->currentPage()); }

private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        Languages::instance().setCurrent(QStringLiteral("ru"));
    }

    void init()
    {
        host = std::make_unique<QStackedWidget>();
        host->resize(1024, 768);
        auto owned = std::make_unique<Router>(host.get());
        // Taken before owned is moved into the services below, which leaves owned empty.
        router = owned.get();
        router->setTransitionMilliseconds(0);
        // Routes without a builder of their own get a plain line edit, so the product routes need
        // no real pages.
        router->setFallbackBuilder([](const RouteMatch&, const QVariantMap&) { return new QLineEdit; });
        registerNoConnectionPages(*router);
        services().put<Navigator>(std::move(owned), /*permanent=*/true);
        monitor = new DrivenMonitor;
        services().put(std::make_unique<ConnectionService>(loadingController(), monitor), /*permanent=*/true);
        // The lambda looks the service up when it runs, not when it is registered.
        services().lazyPut<NoConnectionController>(
            [] { return std::make_unique<NoConnectionController>(services().find<ConnectionService>()); });
        router->offAll(QStringLiteral("/products"));
        typing = qobject_cast<QLineEdit*>(router->currentPage());
        QVERIFY(typing);
        typing->setText(QStringLiteral("half-typed name"));
    }

    void cleanup()
    {
        // The router works on the stacked widget it was given, so the services go first and the
        // widget after them.
        services().clear();
        host.reset();
    }

    void losingTheNetworkOpensThePageOnce()
    {
        const int depth = router->depth();
        // Five reports of the same loss must add one page: the depth ends one higher, not five.
        for (int i = 0; i < 5; ++i) {
            monitor->report(false);
        }
        QCOMPARE(router->currentRoute(), routes::noConnection);
        QCOMPARE(router->depth(), depth + 1);
        QVERIFY(shownPage());
        const QString folder = qEnvironmentVariable("ZENTROVA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            host->show();
            QTest::qWait(300);
            host->grab().save(folder + QStringLiteral("/no_connection.png"));
        }
    }

    void connectedEventsOpenNothingAndDoNotCloseThePage()
    {
        monitor->report(true);
        QCOMPARE(router->currentRoute(), QStringLiteral("/products"));
        monitor->report(false);
        monitor->report(true);
        QCOMPARE(router->currentRoute(), routes::noConnection);
    }

    void refreshWhileOfflineChangesNothing()
    {
        monitor->report(false);
        NoConnectionPage* page = shownPage();
        QVERIFY(page);
        const int depth = router->depth();
        // Created after the page has opened, so the count below holds only what the refresh itself
        // emits.
        QSignalSpy spinner(loadingController(), &LoadingController::loadingChanged);
        page->refreshButton()->click();
        // The offline answer opens the page again only if it is not the current one: it is.
        QTest::qWait(ConnectionService::kReopenDelayMs * 5);
        // The same pointer, not just the same route: a second page put in place of the first would
        // fail here.
        QCOMPARE(router->currentPage(), page);
        QCOMPARE(router->depth(), depth);
        QVERIFY(!loadingController()->isLoading());
        QCOMPARE(spinner.count(), 2);  // shown, then taken down
    }

    void refreshAfterTheNetworkCameBackRestoresThePreviousPage()
    {
        QLineEdit* before = typing;
        monitor->report(false);
        monitor->connected = true;  // back, without an event: the user asks
        shownPage()->refreshButton()->click();
        // Read with no wait after the click, so the answer and the route change have to happen
        // within it.
        QCOMPARE(router->currentRoute(), QStringLiteral("/products"));
        QCOMPARE(router->currentPage(), before);
        // A QPointer turns null when its object is deleted, so this proves that the page lived on
        // underneath.
        QVERIFY(typing);
        QCOMPARE(typing->text(), QStringLiteral("half-typed name"));
        QVERIFY(!loadingController()->isLoading());
    }

    void refreshAwayFromThePageLeavesTheCurrentPage()
    {
        router->to(QStringLiteral("/products/create"));
        services().find<ConnectionService>()->refreshNetworkStatus();
        QCOMPARE(router->currentRoute(), QStringLiteral("/products/create"));
    }

    void closingTheServiceEndsTheSubscription()
    {
        services().find<ConnectionService>()->onClose();
        monitor->report(false);
        QCOMPARE(router->currentRoute(), QStringLiteral("/products"));
    }
};

QTEST_MAIN(NoConnectionTest)
#include "no_connection_test.moc"
