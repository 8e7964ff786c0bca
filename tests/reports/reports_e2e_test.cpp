// The order logs, the monitoring panel, the receipt picture and the dashboard against the demo
// cloud's fixed "today", with its simulator running so that a refresh brings something new.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "components/input/custom_checkbox.h"
#include "components/input/custom_date_time_picker.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/dashboard/ui/dashboard.h"
#include "features/dashboard/ui/dashboard_panels.h"
#include "features/reports/monitoring/order_monitoring_controller.h"
#include "features/reports/monitoring/ui/order_monitoring.h"
#include "features/reports/order_log/order_logs_controller.h"
#include "features/reports/order_log/ui/order_logs_page.h"
#include "features/reports/receipt/receipt_document.h"
#include "features/reports/receipt/receipt_maker.h"
#include "features/reports/receipt/ui/receipt_dialog.h"
#include "platform/html_renderer.h"
#include "repository/app_pref_storage_service.h"
#include "repository/rest_client.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Runs the real application window against a demo cloud process and checks what the report pages
// and the dashboard show as answers arrive. The slots run in the order they are written and share
// one application and one session: the owner signed in by initTestCase stays until
// theRefreshStopsWhenThePageLeavesOrTheSessionEnds signs out, and the last test then signs in as
// the manager. Tests reach a page through the router, take its controller and wait with a time
// limit, because data comes in asynchronously. The two stub dashboard panels write to the shared
// `reloads` list, so a test that reads it clears it first.
class ReportsE2eTest : public QObject {
    Q_OBJECT
private:
    // Declared before `app`, so that on destruction the application goes first, while the cloud
    // process and the settings directory still exist.
    DemoCloudProcess cloud;
    QTemporaryDir home;
    std::unique_ptr<MainApp> app;
    // Filled by the stub panels: "products" and "earnings" for a reload, "answered" when the order
    // report's callback runs.
    QStringList reloads;

    Router* router() const { return app->router(); }

    // Empty when the variable is unset, which turns picture() into a no-op.
    static QString screenshots() { return qEnvironmentVariable("ZENTROVA_SCREENSHOTS"); }
    // Keeps the event loop turning for 300 ms before the grab, so that pending layout and paint
    // work is in the picture. The result of save() is not checked: a picture that can't be written
    // fails no test.
    void picture(const QString& name) const
    {
        if (!screenshots().isEmpty()) {
            QTest::qWait(300);
            app->window()->grab().save(screenshots() + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // Polls for up to ten seconds until the router's current page is of the wanted class. The cast
    // is repeated at each poll because the page can change meanwhile. The result is null on
    // timeout, so callers verify it before use.
    template <class Page> Page* current() const
    {
        Page* page = nullptr;
        (void)QTest::qWaitFor([&] { return (page = qobject_cast<Page*>(router()->currentPage())) != nullptr; }, 10000);
        return page;
    }

    // Turns the callback sign-in into a blocking call by running the event loop until either
    // callback has fired. Success gives an empty string, a refusal gives its message and thirty
    // seconds of silence give "no answer", so callers compare with QString().
    static QString signIn(const QString& user, const QString& password)
    {
        auto* authentication = services().find<AuthenticationController>();
        bool finished = false;
        QString failure;
        authentication->signIn(
            user, password, [&] { finished = true; },
            [&](const QString& message) {
                failure = message;
                finished = true;
            });
        if (!QTest::qWaitFor([&] { return finished; }, 30000)) {
            return QStringLiteral("no answer");
        }
        return failure;
    }

    // Replaces the whole route stack with the home page and waits until that page holds both a
    // Dashboard and an OrderMonitoring. The panel is looked up last in the condition, so a
    // non-null result also means that the dashboard is there. Null after ten seconds.
    OrderMonitoring* openHome()
    {
        router()->offAll(QStringLiteral("/"));
        OrderMonitoring* panel = nullptr;
        // The page that left may still be on its way out: look in the current one only.
        (void)QTest::qWaitFor(
            [&] {
                QWidget* page = router()->currentPage();
                return page && page->findChild<Dashboard*>() && (panel = page->findChild<OrderMonitoring*>());
            },
            10000);
        return panel;
    }

private slots:
    void initTestCase()
    {
        // The monitoring test tells local times from UTC times by their texts, which would be
        // equal in UTC. Only the variable's text is compared, so an unset TZ passes.
        QVERIFY2(qEnvironmentVariable("TZ") != QLatin1String("UTC"), "run in a zone other than UTC");
        Theme::apply(*qApp);
        cloud.setSimulator(700);
        QVERIFY2(cloud.start({QStringLiteral("--scenario"), QStringLiteral("today")}), qPrintable(cloud.error()));
        // The settings path is asked for only after the cloud has started.
        setInstallationSettings(InstallationSettings::fromFile(cloud.settingsPath()));
        Languages::instance().setCurrent(QStringLiteral("en"));
        FakeAuthenticationService::setWaitMilliseconds(50);

        // The preferences live in an ini file inside the temporary directory, so a run starts
        // without earlier settings and the file is removed with the directory.
        auto preferences = std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(home.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            createSecretStore(QStringLiteral("Zentrova Dashboard reports e2e")));
        bool loaded = false;
        // Loading answers through a callback. It is awaited here because the next step hands the
        // object over by move, after which `preferences` is null.
        preferences->load([&] { loaded = true; });
        QVERIFY2(QTest::qWaitFor([&] { return loaded; }, 20000), "secret store did not answer");
        InitialBinding::registerPreferences(std::move(preferences));
        app = std::make_unique<MainApp>();
        app->router()->setTransitionMilliseconds(0);
        // Two period panels in place of the real ones: their reloads are counted, and the products
        // slot's asks for something the server refuses.
        setDashboardPanel(DashboardSlot::earnings, [this](DashboardController& dashboard) {
            auto* panel = new QLabel(QStringLiteral("earnings"));
            dashboard.setReload(DashboardSlot::earnings, panel, [this](const DateTimeRange&) { reloads << "earnings"; });
            return panel;
        });
        // Registered before the window is shown and anyone signs in, so the stubs are in place by
        // the time a dashboard is built.
        setDashboardPanel(DashboardSlot::products, [this](DashboardController& dashboard) {
            auto* panel = new QLabel(QStringLiteral("products"));
            dashboard.setReload(DashboardSlot::products, panel, [this, panel](const DateTimeRange&) {
                reloads << "products";
                // "answered" is added only inside this callback, so its absence from `reloads`
                // shows that the callback has not run.
                RestClient::current().orderReport({}).then(panel, [this](const auto&) { reloads << "answered"; });
            });
            return panel;
        });
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app->window()));
        auto* authentication = services().find<AuthenticationController>();
        // Signing in waits until start-up has settled on the unauthenticated state, so the two
        // don't overlap.
        QTRY_VERIFY_WITH_TIMEOUT(authentication->state().kind == AuthenticationState::Kind::UnAuthenticated, 30000);
        QCOMPARE(signIn(QStringLiteral("owner"), QStringLiteral("owner123")), QString());
    }

    void cleanupTestCase()
    {
        // Qt Test runs this slot even when initTestCase failed, possibly before the controller was
        // registered, hence the null check.
        if (auto* authentication = services().find<AuthenticationController>()) {
            authentication->signOut();
        }
        app.reset();
    }

    // Waits for a log with varied entries, then switches the refusals filter on through the page
    // and rebuilds the blocks from the same entries to check what it leaves.
    void orderLogShowsEveryTypeAndTheRefusals()
    {
        router()->offAll(QStringLiteral("/report_archive_order"));
        auto* page = current<OrderLogsPage>();
        QVERIFY(page);
        OrderLogsController* logs = page->controller();
        const auto types = [logs] {
            QSet<LogEntry::Type> seen;
            for (const LogEntry& entry : logs->entries()) {
                seen << entry.type;
            }
            return seen;
        };
        // The set would count `other` as a type too. The next check rules it out, so there are at
        // least four types the application can read.
        QTRY_VERIFY_WITH_TIMEOUT(types().size() >= 4, 20000);
        QVERIFY(!types().contains(LogEntry::Type::other));
        // A print job with an error time is a failed one. One anywhere in the log is enough.
        bool failedPrint = false;
        for (const LogEntry& entry : logs->entries()) {
            for (const PrintData& job : entry.jobs) {
                failedPrint = failedPrint || job.errorTime.has_value();
            }
        }
        QVERIFY(failedPrint);
        QVERIFY(logs->isRefreshing());
        picture(QStringLiteral("order_log"));

        // Clicks the real check box, so the connection from the widget to the controller is tested
        // along with the filter.
        page->refusals()->checkBox()->click();
        QVERIFY(logs->refusalsOnly());
        int shown = 0;
        for (const LogEntry& entry : logs->entries()) {
            // The controller's list still holds the entries without refusals. The filter works
            // when a block is made, and those entries give an empty block.
            const LogBlock block = LogBlock::of(entry, true);
            if (block.isEmpty()) {
                continue;
            }
            ++shown;
            QCOMPARE(entry.type, LogEntry::Type::printOrder);
            for (const LogBlock::Job& job : block.jobs) {
                for (const QString& line : job.items) {
                    // An item line is the name, two spaces and the amount, so "  -" marks a
                    // negative amount, as in "Plov  -1.0".
                    QVERIFY2(line.contains(QStringLiteral("  -")), qPrintable(line));
                }
            }
        }
        // Without this the loop would also pass when every block was empty.
        QVERIFY(shown >= 1);
        picture(QStringLiteral("order_log_refusals"));
    }

    // Picks a past day in the period box and checks that the entries, the later refreshes and the
    // query all stay with it.
    void aChosenPeriodIsKept()
    {
        router()->offAll(QStringLiteral("/report_archive_order"));
        auto* page = current<OrderLogsPage>();
        QVERIFY(page);
        OrderLogsController* logs = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(!logs->entries().isEmpty(), 20000);
        // The seeded history: two days ago, a whole day.
        const QDate day = QDate::currentDate().addDays(-2);
        const DateTimeRange period{QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59))};
        // Emits the picker's own signal in place of going through its popup. The controller must
        // hold the period as soon as the emit returns.
        emit page->periodBox()->picked(period);
        QCOMPARE(logs->period(), std::optional<DateTimeRange>(period));
        // An empty list counts as "not yet", so the wait goes on until entries are there. Entries
        // of type `other` are left out of the date check.
        const auto allOfThatDay = [&] {
            if (logs->entries().isEmpty()) {
                return false;
            }
            for (const LogEntry& entry : logs->entries()) {
                if (entry.type != LogEntry::Type::other && !entry.time.startsWith(day.toString(Qt::ISODate))) {
                    return false;
                }
            }
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allOfThatDay(), 20000);
        // Later ticks ask for that period still, never the sliding two hours.
        QTest::qWait(static_cast<int>(LiveRefresh::interval.count()) + 1000);
        QVERIFY(allOfThatDay());
        // Asks as if an hour had passed. A sliding window would start one hour before the present,
        // while the kept period still starts at midnight two days ago. The first query item is the
        // start.
        const QueryItems later = logs->query(QDateTime::currentDateTime().addSecs(3600));
        QCOMPARE(later.at(0).second.toString(), period.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    void monitoringPicksUpANewOrderAndShowsItsReceipt()
    {
        OrderMonitoring* panel = openHome();
        QVERIFY(panel);
        OrderMonitoringController* monitoring = panel->controller();
        QTRY_VERIFY_WITH_TIMEOUT(!monitoring->orders().isEmpty() && !monitoring->tables().isEmpty(), 20000);
        // One "id:sum" text per order, so a new order, a closed one or a changed sum each make the
        // snapshot differ.
        const auto snapshot = [monitoring] {
            QStringList seen;
            for (const Orders& order : monitoring->orders()) {
                seen << QStringLiteral("%1:%2").arg(order.id).arg(order.price.sum);
            }
            return seen;
        };
        const QStringList before = snapshot();
        // The orders sit on tables; times show in local time. (The simulator may already have
        // closed the scenario's own orders.)
        bool onATable = false;
        // Nothing in this loop runs the event loop, so no refresh can replace the list between
        // orders() and line(i).
        for (int i = 0; i < monitoring->orders().size(); ++i) {
            const Orders& order = monitoring->orders().at(i);
            const auto line = monitoring->line(i);
            // A trailing text of "0" is the case without a table. One order with another value is
            // enough.
            onATable = onATable || line.trailing != QStringLiteral("0");
            QCOMPARE(line.subtitle, formats::dateDotTimeFormat(*order.createdAt, true));
            QVERIFY(line.subtitle != formats::dateDotTimeFormat(*order.createdAt, false));
        }
        QVERIFY(onATable);
        // Room for two refresh ticks and five seconds for the answer.
        QTRY_VERIFY_WITH_TIMEOUT(snapshot() != before, 2 * LiveRefresh::interval.count() + 5000);
        picture(QStringLiteral("home_owner"));

        // A tap on a line: the receipt, a real picture at its natural width.
        QListView* list = panel->list();
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself.
        const QRect first = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
        ReceiptDialog* dialog = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (dialog = app->window()->findChild<ReceiptDialog*>()) != nullptr; }, 120000));
        auto* shown = dialog->findChild<QLabel*>(QStringLiteral("receiptPicture"));
        // A pixmap as wide as the document has not been scaled for the dialog.
        QCOMPARE(shown->pixmap().width(), ReceiptDocument::width);
        QVERIFY(shown->pixmap().height() > 300);
        picture(QStringLiteral("receipt"));
    }

    // Renders a receipt without the application's pages and reads single pixels to find where the
    // receipt ends and the page behind it begins.
    void theBrowserDrawsAWhiteReceiptOnAGreyPage()
    {
        // Null when no browser is found, which fails the test and does not skip it.
        auto renderer = HtmlRenderer::forThisMachine();
        QVERIFY2(renderer, "no headless browser on this machine (scripts/deps installs chromium)");
        Orders order;
        order.num = 5;
        order.user.company.name = QStringLiteral("Zentrova <Demo> & Co");
        OrderItems line;
        line.amount = 2;
        line.price = 60000;
        line.product = Product{};
        line.product->name = QStringLiteral("Plov");
        order.items = {line};
        std::optional<QByteArray> png;
        bool done = false;
        renderer->render(ReceiptDocument::getReceiptContent(order, QDateTime::currentDateTime(), std::nullopt),
                         ReceiptMaker::viewportFor(order), [&](const std::optional<QByteArray>& picture, const QString& error) {
                             QVERIFY2(picture, qPrintable(error));
                             png = picture;
                             done = true;
                         });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 120000));
        QImage page;
        QVERIFY(png && page.loadFromData(*png, "PNG"));
        // The picture has one pixel for each viewport pixel, so the positions below can be used as
        // they are.
        QCOMPARE(page.size(), ReceiptMaker::viewportFor(order));
        // Three pixels from the top is still the white receipt, and three from the bottom is the
        // grey page. The viewport chosen for this order is therefore taller than its receipt.
        QCOMPARE(QColor(page.pixel(page.width() / 2, 3)), QColor(Qt::white));
        QCOMPARE(QColor(page.pixel(page.width() / 2, page.height() - 3)), QColor(0xe6, 0xe6, 0xe6));
        // Trimming must take off the grey and leave exactly the document's width. The lower height
        // limit catches a cut that takes the receipt's content too.
        const QImage receipt = ReceiptDialog::trimmed(page);
        QVERIFY(receipt.height() > 200 && receipt.height() < page.height());
        QCOMPARE(receipt.width(), ReceiptDocument::width);
    }

    void theDashboardReloadsItsPanelsAndOneFailingLeavesTheOthers()
    {
        // Home was opened by earlier tests, which left their reloads in the list.
        reloads.clear();
        OrderMonitoring* panel = openHome();
        QVERIFY(panel);
        auto* dashboard = router()->currentPage()->findChild<Dashboard*>();
        QVERIFY(dashboard->box(DashboardSlot::monitoring));
        QVERIFY(dashboard->box(DashboardSlot::earnings));
        QVERIFY(dashboard->box(DashboardSlot::currentShifts));
        // Only the first two entries are compared: products is reloaded before earnings.
        QTRY_COMPARE_WITH_TIMEOUT(reloads.mid(0, 2), (QStringList{"products", "earnings"}), 10000);
        // The products request is refused; the monitoring panel goes on.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->controller()->orders().isEmpty(), 20000);
        // Gives the refused request time to reach a callback before its absence is checked.
        QTest::qWait(1000);
        QVERIFY(!reloads.contains(QStringLiteral("answered")));
        const DateTimeRange period{QDateTime::currentDateTime().addDays(-1), QDateTime::currentDateTime()};
        emit dashboard->periodBox()->picked(period);
        QCOMPARE(dashboard->controller()->period(), period);
        // One reload from opening the page and one from the picked period. There is no wait here,
        // so picking must reload the panels directly.
        QCOMPARE(reloads.count(QStringLiteral("earnings")), 2);
    }

    // Follows two controllers through QPointer, which turns null when its object is destroyed: one
    // goes when its page is left, the other when the session ends.
    void theRefreshStopsWhenThePageLeavesOrTheSessionEnds()
    {
        router()->offAll(QStringLiteral("/report_archive_monitoring"));
        auto* page = current<OrderLogsPage>();
        QVERIFY(page);
        // This route shows the same page class without the period box and the refusals filter.
        QVERIFY(!page->periodBox() && !page->refusals());
        QPointer<OrderLogsController> logs = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(!logs->entries().isEmpty(), 20000);
        picture(QStringLiteral("archive_monitoring"));
        router()->offAll(QStringLiteral("/products"));
        QTRY_VERIFY_WITH_TIMEOUT(logs.isNull(), 10000);

        OrderMonitoring* panel = openHome();
        QPointer<OrderMonitoringController> monitoring = panel->controller();
        QVERIFY(monitoring->isRefreshing());
        // Signs out with the home page open. The session stays closed, which the next test relies
        // on when it signs in again.
        services().find<AuthenticationController>()->signOut();
        QTRY_VERIFY_WITH_TIMEOUT(monitoring.isNull(), 10000);
    }

    // Needs the signed-out state the previous test leaves behind.
    void aWarehouseManagerSeesMonitoringAndCurrentShiftsOnly()
    {
        QCOMPARE(signIn(QStringLiteral("manager"), QStringLiteral("manager123")), QString());
        reloads.clear();
        OrderMonitoring* panel = openHome();
        QVERIFY(panel);
        auto* dashboard = router()->currentPage()->findChild<Dashboard*>();
        QVERIFY(dashboard->box(DashboardSlot::monitoring));
        QVERIFY(!dashboard->box(DashboardSlot::earnings));
        QVERIFY(!dashboard->box(DashboardSlot::products));
        // Once orders have arrived the dashboard has been working for a while, so an empty
        // `reloads` means that the stub panels were not asked to reload for this role.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->controller()->orders().isEmpty(), 20000);
        QVERIFY(reloads.isEmpty());
        picture(QStringLiteral("home_manager"));
    }
};

QTEST_MAIN(ReportsE2eTest)
#include "reports_e2e_test.moc"
