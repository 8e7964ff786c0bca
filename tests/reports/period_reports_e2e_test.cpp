// The period reports on the dashboard and as pages, against the demo cloud: its five days of
// history and its fixed "today" (two shifts open at one branch, each with an expense).
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "components/input/custom_date_time_picker.h"
#include "components/input/dropdown_input.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/dashboard/ui/dashboard.h"
#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/order_report/ui/earnings_charts.h"
#include "features/reports/order_report/ui/order_report_pages.h"
#include "features/reports/order_report/ui/order_report_panels.h"
#include "features/reports/order_report/ui/report_list.h"
#include "features/reports/period/report_period.h"
#include "features/reports/shifts/shift_controller.h"
#include "features/reports/shifts/ui/shift_panels.h"
#include "repository/app_pref_storage_service.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"
#include "xlsx_rows.h"

#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QPieSeries>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStackedBarSeries>
#include <QTemporaryDir>
#include <QTest>

// Drives a whole MainApp by taps and emitted signals. One cloud process, one app and one sign-in
// serve the slots, which Qt Test runs in the order declared, so state carries over: the last slot
// signs in as the manager and nobody signs the owner back in, so slots that need the owner belong
// before it. Each test slot opens its own starting page through the router, and figures are
// awaited with timeouts because they arrive later.
class PeriodReportsE2eTest : public QObject {
    Q_OBJECT
private:
    DemoCloudProcess cloud;
    QTemporaryDir home;
    // Declared last so that it is destroyed first, while the cloud process and the preferences
    // folder still exist; cleanupTestCase normally resets it before that.
    std::unique_ptr<MainApp> app;

    Router* router() const { return app->router(); }

    static QString screenshots() { return qEnvironmentVariable("ZENTROVA_SCREENSHOTS"); }
    // Does nothing unless ZENTROVA_SCREENSHOTS names a folder, which has to exist already because
    // save does not create one. The short wait lets pending painting finish before the grab.
    void picture(const QString& name) const
    {
        if (!screenshots().isEmpty()) {
            QTest::qWait(300);
            app->window()->grab().save(screenshots() + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // The page now shown, once it is of that kind (the one that left may still be on its way out).
    template <class Page> Page* current() const
    {
        // Looked up afresh on each poll, so a page of another kind leaves it null. If none turns
        // up within ten seconds the result is null.
        Page* page = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                QWidget* shown = router()->currentPage();
                if (!shown) return false;
                page = qobject_cast<Page*>(shown);
                // The router's page may be the wanted widget itself or only a wrapper around it,
                // so its children are searched too.
                if (!page) page = shown->findChild<Page*>();
                return page != nullptr;
            },
            10000);
        return page;
    }

    // Turns the callbacks into one result: empty for success, the service's message for a refusal,
    // "no answer" after 30 seconds. Comparing with an empty string therefore covers all three and
    // prints the reason.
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

    // Goes through the router each time, so a slot does not depend on the page the one before it
    // left open.
    Dashboard* openHome()
    {
        router()->offAll(QStringLiteral("/"));
        return current<Dashboard>();
    }

    // Null both when the dashboard has no box for the slot, as happens for a role that may not see
    // it, and when the box holds no such panel.
    template <class Panel> static Panel* panelIn(Dashboard* dashboard, DashboardSlot slot)
    {
        QFrame* box = dashboard->box(slot);
        return box ? box->findChild<Panel*>() : nullptr;
    }

    // A null point means the centre. QPoint(0, 0) is null too, so the very corner cannot be asked
    // for.
    static void tap(QWidget* widget, QPoint at = {})
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }

    // Scrolling comes first because visualItemRect is relative to the viewport, and a row out of
    // view would put the click outside it. The click goes to the viewport, which is where an item
    // view gets its mouse events.
    static void tapRow(ReportList* list, int row)
    {
        list->scrollToItem(list->item(row, 0));
        tap(list->viewport(), list->visualItemRect(list->item(row, 0)).center());
    }

private slots:
    void initTestCase()
    {
        // aWaitersRowListsTheirOrdersInLocalTime tells local time from UTC by their texts being
        // different, which they would not be at offset zero.
        QVERIFY2(QDateTime::currentDateTime().offsetFromUtc() != 0, "run in a zone other than UTC");
        Theme::apply(*qApp);
        // The cloud has to run first: the settings are read from the path it gives, and they must
        // be in place before MainApp is created.
        QVERIFY2(cloud.start({QStringLiteral("--scenario"), QStringLiteral("today")}), qPrintable(cloud.error()));
        setInstallationSettings(InstallationSettings::fromFile(cloud.settingsPath()));
        Languages::instance().setCurrent(QStringLiteral("ru"));
        FakeAuthenticationService::setWaitMilliseconds(50);
        // The settings file lies in the temporary folder, so a run leaves the preferences of the
        // person running it alone.
        auto preferences = std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(home.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            createSecretStore(QStringLiteral("Zentrova Dashboard period reports e2e")));
        // load reports through a callback, so the event loop runs until it has answered. Only then
        // does ownership move to InitialBinding, after which the local pointer is empty.
        bool loaded = false;
        preferences->load([&] { loaded = true; });
        QVERIFY2(QTest::qWaitFor([&] { return loaded; }, 20000), "secret store did not answer");
        InitialBinding::registerPreferences(std::move(preferences));
        app = std::make_unique<MainApp>();
        app->router()->setTransitionMilliseconds(0);
        app->window()->resize(1400, 900);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app->window()));
        auto* authentication = services().find<AuthenticationController>();
        // Start-up has to settle as signed out before the sign-in below, or its own outcome could
        // still change the state afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(authentication->state().kind == AuthenticationState::Kind::UnAuthenticated, 30000);
        QCOMPARE(signIn(QStringLiteral("owner"), QStringLiteral("owner123")), QString());
    }

    void cleanupTestCase()
    {
        // Signing out comes before the app is destroyed. The null check covers a run in which
        // initTestCase stopped before the controller was registered.
        if (auto* authentication = services().find<AuthenticationController>()) {
            authentication->signOut();
        }
        app.reset();
    }

    void theOwnersDashboardShowsTheLastFiveDays()
    {
        Dashboard* dashboard = openHome();
        QVERIFY(dashboard);
        for (DashboardSlot slot : {DashboardSlot::monitoring, DashboardSlot::currentShifts, DashboardSlot::earnings,
                                   DashboardSlot::products, DashboardSlot::shifts, DashboardSlot::charts}) {
            QVERIFY(dashboard->box(slot));
        }
        const DateTimeRange period = dashboard->controller()->period();
        auto* earnings = panelIn<OrderEarnsPanel>(dashboard, DashboardSlot::earnings);
        auto* products = panelIn<OrderProductPanel>(dashboard, DashboardSlot::products);
        auto* shifts = panelIn<ShiftPanel>(dashboard, DashboardSlot::shifts);
        auto* current = panelIn<CurrentShiftPanel>(dashboard, DashboardSlot::currentShifts);
        QVERIFY(earnings && products && shifts && current);
        OrderEarnsController* figures = earnings->controller();
        // A positive total is not enough: the figures must also belong to the period the dashboard
        // itself holds.
        QTRY_VERIFY_WITH_TIMEOUT(figures->summary().total > 0 && figures->shownPeriod() == period, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!products->controller()->lines().isEmpty(), 30000);
        QCOMPARE(products->controller()->period(), period);
        QTRY_VERIFY_WITH_TIMEOUT(!shifts->controller()->shifts().isEmpty(), 30000);
        // Today's two shifts, open at one branch.
        QTRY_COMPARE_WITH_TIMEOUT(current->controller()->currentShifts().size(), 2, 30000);

        // The company's settings (10 and 5 in the demo) give each waiter's share, even when they
        // arrive after the orders.
        QTRY_COMPARE_WITH_TIMEOUT(figures->percentHeading(), QStringLiteral("5.0%"), 10000);
        // The expected summary is worked out again from the raw orders: one waiter per distinct
        // user uuid, and a total that is the plain sum of the order prices.
        QSet<QString> users;
        double total = 0;
        for (const Orders& order : figures->orders()) {
            users << order.user.uuid;
            total += order.price.sum;
        }
        QCOMPARE(figures->summary().waiters.size(), users.size());
        QCOMPARE(figures->summary().total, total);
        for (const WaiterEarnings& waiter : figures->summary().waiters) {
            // The order sum is taken as 110 percent, 100 plus the 10 from the settings, and the
            // share is 5 percent of the part without that 10. A sum of 110000 gives 110000 / 110 *
            // 5 = 5000.
            QCOMPARE(waiter.share, waiter.sum / 110 * 5);
        }
        auto* list = earnings->findChild<ReportList*>();
        QCOMPARE(list->rowCount(), int(users.size()));
        QCOMPARE(list->horizontalHeaderItem(4)->text(), QStringLiteral("5.0%"));

        // The charts draw the same orders: six days (five back and today), cash and terminal.
        auto* charts = panelIn<EarningsCharts>(dashboard, DashboardSlot::charts);
        QVERIFY(charts);
        // Drawn by the charts' plugin: a missing or broken one would show its notice instead.
        QVERIFY(!charts->findChild<QWidget*>(QStringLiteral("earningsChartsMissing")));
        auto* byDay = charts->findChild<QChartView*>(QStringLiteral("earningsByDay"));
        auto* byKind = charts->findChild<QChartView*>(QStringLiteral("earningsByKind"));
        QVERIFY(byDay && byKind);
        QTRY_VERIFY_WITH_TIMEOUT(!byDay->chart()->series().isEmpty(), 10000);
        auto* days = qobject_cast<QStackedBarSeries*>(byDay->chart()->series().at(0));
        QVERIFY(days);
        QCOMPARE(days->barSets().size(), 2);
        QCOMPARE(days->barSets().at(0)->count(), 6);
        // Adding up both bar sets over the six days must give the summary's total, so an order
        // that missed its day or its kind would show as a shortfall.
        double drawn = 0;
        for (QBarSet* set : days->barSets()) {
            for (int i = 0; i < set->count(); ++i) drawn += set->at(i);
        }
        QCOMPARE(drawn, total);
        auto* kinds = qobject_cast<QPieSeries*>(byKind->chart()->series().at(0));
        QCOMPARE(kinds->sum(), total);
        picture(QStringLiteral("home_owner_period_reports"));
        // Climbs from the dashboard to the nearest scroll area around it. If there is none the
        // second picture is skipped; otherwise the view is scrolled back to the top afterwards.
        QWidget* scroll = dashboard;
        while (scroll && !qobject_cast<QAbstractScrollArea*>(scroll)) scroll = scroll->parentWidget();
        if (auto* area = qobject_cast<QAbstractScrollArea*>(scroll)) {
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            picture(QStringLiteral("home_owner_charts"));
            area->verticalScrollBar()->setValue(0);
        }
    }

    void aNewPeriodReplacesTheFiguresAndASupersededOneNever()
    {
        Dashboard* dashboard = openHome();
        QVERIFY(dashboard);
        OrderEarnsController* figures = panelIn<OrderEarnsPanel>(dashboard, DashboardSlot::earnings)->controller();
        ShiftController* shifts = panelIn<ShiftPanel>(dashboard, DashboardSlot::shifts)->controller();
        // Two days back lies inside the demo's history and is over, so none of today's open shifts
        // belong to it.
        const QDate day = QDate::currentDate().addDays(-2);
        const DateTimeRange oneDay{QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59))};
        const DateTimeRange fiveDays{QDateTime::currentDateTime().addDays(-5), QDateTime::currentDateTime()};
        // Two periods in a row: whichever answer lands last, the second period's figures stay.
        emit dashboard->periodBox()->picked(fiveDays);
        emit dashboard->periodBox()->picked(oneDay);
        QTRY_VERIFY_WITH_TIMEOUT(figures->shownPeriod() == oneDay && !figures->orders().isEmpty(), 30000);
        // The wanted figures are already shown here. The extra two seconds give a late answer for
        // the first period time to land, which an immediate check would miss.
        QTest::qWait(2000);
        QCOMPARE(figures->shownPeriod(), oneDay);
        for (const Orders& order : figures->orders()) {
            QCOMPARE(formats::timeZoneParse(*order.createdAt)->date(), day);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!shifts->shifts().isEmpty(), 30000);
        // A shift may have opened on an earlier day, for instance the evening before, so only "no
        // later than day" is required. It must also be closed, which keeps today's two open shifts
        // out.
        for (const Shifts& shift : shifts->shifts()) {
            QVERIFY(shift.closedAt);
            QVERIFY(formats::timeZoneParse(shift.openedAt)->date() <= day);
        }
    }

    void aWaitersRowListsTheirOrdersInLocalTime()
    {
        Dashboard* dashboard = openHome();
        auto* earnings = panelIn<OrderEarnsPanel>(dashboard, DashboardSlot::earnings);
        OrderEarnsController* figures = earnings->controller();
        QTRY_VERIFY_WITH_TIMEOUT(!figures->summary().waiters.isEmpty(), 30000);
        // The waiter and the orders are copied before the tap, so the comparison does not depend
        // on the dashboard surviving the change of page. Row 0 of the list has to be the summary's
        // first waiter.
        const WaiterEarnings waiter = figures->summary().waiters.at(0);
        const QList<Orders> theirs = ordersOfUser(figures->orders(), waiter.userId);
        tapRow(earnings->findChild<ReportList*>(), 0);
        auto* page = current<WaiterOrderList>();
        QVERIFY(page);
        QCOMPARE(page->list()->rowCount(), int(theirs.size()));
        QCOMPARE(page->list()->item(0, 0)->text(), QStringLiteral("1.  ") + waiter.name);
        // The page must keep the order that ordersOfUser gives, since its first row is compared
        // with theirs[0].
        QCOMPARE(page->list()->item(0, 2)->text(), formats::dateDotTimeFormat(*theirs[0].createdAt, true));
        QVERIFY(page->list()->item(0, 2)->text() != formats::dateDotTimeFormat(*theirs[0].createdAt, false));
        QVERIFY(page->list()->item(0, 3)->text() != QStringLiteral("0"));
        picture(QStringLiteral("waiter_orders"));
    }

    void aProductListsTheOrdersThatUsedIt()
    {
        Dashboard* dashboard = openHome();
        auto* products = panelIn<OrderProductPanel>(dashboard, DashboardSlot::products);
        QTRY_VERIFY_WITH_TIMEOUT(!products->controller()->lines().isEmpty(), 30000);
        picture(QStringLiteral("products_panel"));
        tapRow(products->findChild<ReportList*>(), 0);
        // A product's row leads to the same kind of page as a waiter's row does.
        auto* page = current<WaiterOrderList>();
        QVERIFY(page);
        QVERIFY(page->list()->rowCount() > 0);
    }

    // Both of today's shifts run at one branch and each paid an expense: a shift's card lists
    // its own only.
    void aShiftsCardListsItsOwnExpenses()
    {
        QStringList seen;
        // The tap leaves the dashboard, so the panel and its cards are looked up anew for the
        // second shift.
        for (int i = 0; i < 2; ++i) {
            Dashboard* dashboard = openHome();
            auto* panel = panelIn<CurrentShiftPanel>(dashboard, DashboardSlot::currentShifts);
            QTRY_COMPARE_WITH_TIMEOUT(panel->controller()->currentShifts().size(), 2, 30000);
            const QList<Shifts> open = panel->controller()->currentShifts();
            // The shared branch is what gives the test its force: with two branches, a card that
            // picked expenses by branch would pass as well.
            QVERIFY(open[0].user.branch && open[1].user.branch && open[0].user.branch->id == open[1].user.branch->id);
            const QList<QFrame*> cards = panel->findChildren<QFrame*>(QStringLiteral("shiftCard"));
            QCOMPARE(cards.size(), 2);
            if (i == 0) picture(QStringLiteral("current_shifts"));
            tap(cards.at(i), QPoint(10, 10));
            auto* page = current<ShiftData>();
            QVERIFY(page);
            auto* list = page->findChild<ReportList*>(QStringLiteral("expenses"));
            // Expenses picked by branch would make two rows here, one from each shift.
            QCOMPARE(list->rowCount(), 1);
            QCOMPARE(list->item(0, 0)->text(), QStringLiteral("1"));
            seen << list->item(0, 1)->text() + QLatin1Char(' ') + list->item(0, 2)->text();
            if (i == 0) picture(QStringLiteral("shift_expenses"));
        }
        // Which card comes first is not fixed, so the pairs are sorted; by code point "Т" comes
        // before "Х".
        seen.sort();
        QCOMPARE(seen, (QStringList{QStringLiteral("Такси 25000.0"), QStringLiteral("Хлеб 40000.0")}));
    }

    void theDepartmentPageFiltersAndKeepsEveryHeading()
    {
        router()->offAll(QStringLiteral("/order-department-products"));
        auto* page = current<OrderDepartmentProduct>();
        QVERIFY(page);
        OrderDepartmentProductsController* departments = page->controller();
        QTRY_VERIFY_WITH_TIMEOUT(!departments->departments().isEmpty(), 30000);
        // The last day holds today's closed order; five days back hold the history.
        const DateTimeRange fiveDays{QDateTime::currentDateTime().addDays(-5), QDateTime::currentDateTime()};
        emit page->periodBox()->picked(fiveDays);
        // Counts the sections that have lines. A department without lines keeps its section, so
        // the number of sections alone would say nothing about the filter.
        const auto withLines = [&] {
            int count = 0;
            for (const DepartmentSection& section : departments->sections()) count += section.lines.isEmpty() ? 0 : 1;
            return count;
        };
        // At least two filled sections are needed, or narrowing down to one below would prove
        // nothing.
        QTRY_VERIFY_WITH_TIMEOUT(withLines() >= 2, 30000);
        const qsizetype headings = departments->sections().size();
        QCOMPARE(headings, departments->departments().size());
        picture(QStringLiteral("departments"));

        QComboBox* box = page->departmentBox()->comboBox();
        // Row 0 of the box stands for no filter, so row n is department n - 1: the second
        // department, index 1, is row 3 - 1 = 2. The loop looks for the first department with
        // lines, because choosing an empty one would leave nothing to count.
        int chosenRow = 1;
        for (; chosenRow < box->count(); ++chosenRow) {
            if (!departments->sections().at(chosenRow - 1).lines.isEmpty()) break;
        }
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand. The index is set first so that the box and the signal agree.
        box->setCurrentIndex(chosenRow);
        emit box->activated(chosenRow);
        QCOMPARE(departments->chosen(), std::optional<int>(departments->departments().at(chosenRow - 1).id));
        // Filtering empties the other sections but does not remove them. The checks follow at
        // once, without a wait, so the filter has to work on lines already loaded.
        QCOMPARE(departments->sections().size(), headings);
        QCOMPARE(withLines(), 1);
        QCOMPARE(page->findChildren<ReportList*>(QStringLiteral("departmentLines")).size(), 1);
        picture(QStringLiteral("departments_filtered"));
        box->setCurrentIndex(0);
        emit box->activated(0);
        QVERIFY(!departments->chosen());
        QVERIFY(withLines() >= 2);
    }

    void reportTablesExportWithTheirPeriod()
    {
        Dashboard* dashboard = openHome();
        OrderEarnsController* figures = panelIn<OrderEarnsPanel>(dashboard, DashboardSlot::earnings)->controller();
        ShiftController* shifts = panelIn<ShiftPanel>(dashboard, DashboardSlot::shifts)->controller();
        QTRY_VERIFY_WITH_TIMEOUT(!figures->summary().waiters.isEmpty() && !shifts->shifts().isEmpty(), 30000);
        QTemporaryDir dir;
        QString written;
        // The callback hands over the path of the finished file, possibly later, so a non-empty
        // path is the sign that the file can be read.
        figures->exportExcel([&](const QString& file) { written = file; }, dir.filePath(QStringLiteral("e.xlsx")));
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 20000);
        QCOMPARE(xlsxFirstSheetName(written), report_period::sheetName(figures->shownPeriod()));
        const QJsonArray rows = xlsxRows(written);
        // One heading row and one closing total row come on top of the waiters: three waiters make
        // five rows. Row 1 is thus the first waiter, and the last row carries the total in column
        // 3.
        QCOMPARE(rows.size(), figures->summary().waiters.size() + 2);
        QCOMPARE(rows.at(1).toArray().at(0).toString(), figures->summary().waiters.at(0).name);
        QCOMPARE(rows.last().toArray().at(3).toDouble(), figures->summary().total);

        // Emptied because the next wait looks only for a non-empty path; the earlier one would end
        // it at once and the wrong file would be read.
        written.clear();
        shifts->exportExcel([&](const QString& file) { written = file; }, dir.filePath(QStringLiteral("s.xlsx")));
        QTRY_VERIFY_WITH_TIMEOUT(!written.isEmpty(), 20000);
        // The shifts table has a heading row but no total row, hence one extra row where the
        // waiters' table has two.
        QCOMPARE(xlsxRows(written).size(), shifts->shifts().size() + 1);
    }

    void aWarehouseManagerSeesTheCurrentShiftsOnly()
    {
        QCOMPARE(signIn(QStringLiteral("manager"), QStringLiteral("manager123")), QString());
        // Opened after the sign-in, so that the boxes are looked up on the dashboard as the
        // manager gets it.
        Dashboard* dashboard = openHome();
        QVERIFY(dashboard);
        QVERIFY(dashboard->box(DashboardSlot::monitoring));
        for (DashboardSlot slot : {DashboardSlot::earnings, DashboardSlot::products, DashboardSlot::shifts,
                                   DashboardSlot::charts}) {
            // The box itself must be absent, not merely empty or without its panel.
            QVERIFY(!dashboard->box(slot));
        }
        auto* current = panelIn<CurrentShiftPanel>(dashboard, DashboardSlot::currentShifts);
        QVERIFY(current);
        QTRY_COMPARE_WITH_TIMEOUT(current->controller()->currentShifts().size(), 2, 30000);
    }
};

QTEST_MAIN(PeriodReportsE2eTest)
#include "period_reports_e2e_test.moc"
