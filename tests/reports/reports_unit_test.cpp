// The receipt document, the log's blocks, the live refresh and the dashboard's panels by role.
#include "config/globals.h"
#include "features/dashboard/dashboard_controller.h"
#include "features/reports/live/live_refresh.h"
#include "features/reports/order_log/log_entry.h"
#include "features/reports/order_log/order_logs_controller.h"
#include "features/reports/receipt/receipt_document.h"
#include "fixtures.h"
#include "utils/translations.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Checks the report logic without a server or a window: the receipt's HTML, log entries and their
// blocks, the refresh timer's bookkeeping, the log query and the dashboard's panels by role. The
// small builders here make orders with fixed amounts, and the expected texts are worked out from
// those. Slots ending in `_data` supply the rows for the slot of the same name, which runs once
// per row. The branch list, the language and the current user are global, so initTestCase sets the
// first two for the whole run and panelsByRole clears the user it sets.
Product named(const QString& name)
{
    Product product;
    product.name = name;
    return product;
}

// `price` is for one unit: 2 at 45 000 makes a line total of 90 000. A negative amount stands for
// a refusal in the log tests.
OrderItems item(const QString& name, double amount, double price)
{
    OrderItems line;
    line.product = named(name);
    line.amount = amount;
    line.price = price;
    return line;
}

// The stored sum of 100 000 differs on purpose from the 120 000 the items make, so a total taken
// from the wrong one shows. With 40 000 by terminal, 60 000 is left as cash. The company and
// product names hold characters that HTML must escape.
Orders order(const QString& role, std::optional<double> percent, double discount)
{
    Orders o;
    o.num = 17;
    o.user.firstName = QStringLiteral("Aziz");
    o.user.company.name = QStringLiteral("Café <Bon> & Co");
    Role r;
    r.name = role;
    o.user.role = r;
    o.price.sum = 100000;
    o.price.terminal = 40000;
    o.price.discount = discount;
    o.price.percent = percent;
    o.items = {item(QStringLiteral("Plov <big>"), 2, 45000), item(QStringLiteral("Tea & lemon"), 3, 10000)};
    return o;
}

// Text that is not a JSON object gives an empty object and no error, so a broken fixture shows up
// only in the checks that use it.
QJsonObject parsed(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

}  // namespace

class ReportsUnitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Filial branch;
        branch.id = 1;
        globals().filialList = {branch};
        // Sets the language for i18n::tr. The receipt's own labels are Russian all the same, as
        // the tests below expect.
        Languages::instance().setCurrent(QStringLiteral("en"));
    }

    void receiptTotals_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<std::optional<double>>("orderPercent");
        QTest::addColumn<std::optional<double>>("companyPercent");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("serviceLine");  // empty: none
        QTest::addColumn<QString>("total");
        // Items: 2 × 45 000 + 3 × 10 000 = 120 000.
        QTest::newRow("waiter, the order's percent") << "waiter" << std::optional<double>(10) << std::optional<double>(5)
                                                     << 3000.0 << "Облуживаниe 10.0%: " << "129 000";
        // Without a percent on the order the company's is used: 5% of 120 000 is 6 000, giving 126
        // 000.
        QTest::newRow("waiter, the company's percent") << "waiter" << std::optional<double>() << std::optional<double>(5)
                                                       << 0.0 << "Облуживаниe 5.0%: " << "126 000";
        // A waiter's receipt keeps its service line even at zero percent, and the total stays 120
        // 000.
        QTest::newRow("waiter, no percent anywhere") << "waiter" << std::optional<double>() << std::optional<double>()
                                                     << 0.0 << "Облуживаниe 0.0%: " << "120 000";
        // For a cashier both percents are ignored, and only the discount counts: 120 000 less 3
        // 000.
        QTest::newRow("cashier: no service") << "cashier" << std::optional<double>(10) << std::optional<double>(10)
                                             << 3000.0 << "" << "117 000";
    }

    // Builds the receipt for one row and looks for the amounts as formatted text. The print time
    // is left invalid because nothing here reads it.
    void receiptTotals()
    {
        QFETCH(QString, role);
        QFETCH(std::optional<double>, orderPercent);
        QFETCH(std::optional<double>, companyPercent);
        QFETCH(double, discount);
        QFETCH(QString, serviceLine);
        QFETCH(QString, total);
        const QString html =
            ReceiptDocument::getReceiptContent(order(role, orderPercent, discount), QDateTime(), companyPercent);
        QVERIFY2(html.contains(QStringLiteral("Итого: ") + total), qPrintable(html));
        // The items' own sum is printed in every row, before service and discount.
        QVERIFY(html.contains(QStringLiteral("<b>120 000</b>")));
        // Compares both ways: the label must be there when a line is expected and must be missing
        // when it is not.
        QCOMPARE(html.contains(QStringLiteral("Облуживаниe")), !serviceLine.isEmpty());
        if (!serviceLine.isEmpty()) {
            QVERIFY(html.contains(serviceLine));
        }
        // The service amount itself, 10% of 120 000. The cashier row has the same percent, so the
        // role has to be checked as well.
        if (orderPercent == std::optional<double>(10) && role == QLatin1String("waiter")) {
            QVERIFY(html.contains(QStringLiteral("<b>12 000</b>")));
        }
    }

    // Checks the fixed parts and the formats of one document, then builds a second one from the
    // same order with markup in the comment and the first name.
    void receiptDocumentParts()
    {
        Orders o = order(QStringLiteral("cashier"), std::nullopt, 0);
        const QDateTime printed(QDate(2024, 3, 1), QTime(18, 30, 5));
        QString html = ReceiptDocument::getReceiptContent(o, printed, std::nullopt);
        QVERIFY(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
        QVERIFY(html.contains(QStringLiteral("<title>reciept</title>")));
        QVERIFY(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        // Names print literally.
        QVERIFY(html.contains(QStringLiteral("<h2>Café &lt;Bon&gt; &amp; Co</h2>")));
        QVERIFY(html.contains(QStringLiteral("Plov &lt;big&gt;")));
        QVERIFY(html.contains(QStringLiteral("Tea &amp; lemon")));
        QVERIFY(!html.contains(QStringLiteral("<big>")));
        QVERIFY(html.contains(QStringLiteral("Счет № <b class=\"num\">17</b>")));
        QVERIFY(html.contains(QStringLiteral("Распечатано: <b>01.03.2024 18:30:05</b>")));
        QVERIFY(html.contains(QStringLiteral("Ответственный: <b>Aziz</b>")));
        QVERIFY(html.contains(QStringLiteral("Коммент: <b></b>")));  // no comment
        // Amounts as plain reals, line totals and cash as money.
        QVERIFY(html.contains(QStringLiteral("<td>2.0</td><td class=\"right\">90 000</td>")));
        // Cash is not stored in the order: 100 000 less the 40 000 paid by terminal.
        QVERIFY(html.contains(QStringLiteral("Наличные: </td><td class=\"right\"><b>60 000</b>")));
        QVERIFY(html.contains(QStringLiteral("Терминал: </td><td class=\"right\"><b>40 000</b>")));

        // The first text was made before these changes, so the document has to be built again.
        o.comment = QStringLiteral("<script>alert(1)</script> & more");
        o.user.firstName = QStringLiteral("<i>Bob</i>");
        html = ReceiptDocument::getReceiptContent(o, printed, std::nullopt);
        // This holds for the whole document, so the template may not contain a script of its own.
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(html.contains(QStringLiteral("Коммент: <b>&lt;script&gt;alert(1)&lt;/script&gt; &amp; more</b>")));
        QVERIFY(html.contains(QStringLiteral("Ответственный: <b>&lt;i&gt;Bob&lt;/i&gt;</b>")));
    }

    // Reads a log answer in which one entry is broken and one has an unknown type, and checks that
    // neither affects its neighbours.
    void logEntriesReadOneByOne()
    {
        const QJsonObject anOrder = parsed(fixtures::orders);
        QJsonObject job{{QStringLiteral("order"), anOrder},
                        {QStringLiteral("department"), parsed(fixtures::department)},
                        {QStringLiteral("items"), QJsonArray{}},
                        {QStringLiteral("created_at"), QStringLiteral("2024-03-01T10:00:00Z")}};
        // Times rise from 10:00 to 10:03, so the list must come out in the opposite order to the
        // answer. The second entry has a known type but an id that is not a number. The third has
        // readable data under a type the reader doesn't know.
        const QJsonArray answer{
            QJsonObject{{QStringLiteral("type"), QStringLiteral("open-order")},
                        {QStringLiteral("data"), anOrder},
                        {QStringLiteral("created_at"), QStringLiteral("2024-03-01T10:00:00.000000Z")}},
            QJsonObject{{QStringLiteral("type"), QStringLiteral("close-order")},
                        {QStringLiteral("data"), QJsonObject{{QStringLiteral("id"), QStringLiteral("broken")}}},
                        {QStringLiteral("created_at"), QStringLiteral("2024-03-01T10:01:00Z")}},
            QJsonObject{{QStringLiteral("type"), QStringLiteral("waste")},
                        {QStringLiteral("data"), anOrder},
                        {QStringLiteral("created_at"), QStringLiteral("2024-03-01T10:02:00Z")}},
            QJsonObject{{QStringLiteral("type"), QStringLiteral("print-order")},
                        {QStringLiteral("data"), QJsonArray{job}},
                        {QStringLiteral("created_at"), QStringLiteral("2024-03-01T10:03:00Z")}},
        };
        const QList<LogEntry> entries = LogEntry::readList(answer);
        // Nothing is dropped: an entry that can't be read keeps its place with the type `other`.
        QCOMPARE(entries.size(), 4);
        // Newest first; the unreadable and the unknown entries are empty blocks.
        QCOMPARE(entries.at(0).type, LogEntry::Type::printOrder);
        QCOMPARE(entries.at(1).type, LogEntry::Type::other);
        QCOMPARE(entries.at(2).type, LogEntry::Type::other);
        QCOMPARE(entries.at(3).type, LogEntry::Type::openOrder);
        // Empty even with the filter off, so such an entry takes up no room in the log.
        QVERIFY(LogBlock::of(entries.at(1), false).isEmpty());
        QVERIFY(LogBlock::of(entries.at(2), false).isEmpty());
        const LogBlock opened = LogBlock::of(entries.at(3), false);
        QCOMPARE(opened.title, i18n::tr("created order"));
        QCOMPARE(opened.number, QStringLiteral("№ 7 "));
        // The entry of an opened order is not marked as having a receipt.
        QVERIFY(!opened.receipt);
        // The UTC stamp in local time.
        const QDateTime utc(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC);
        QCOMPARE(opened.time, utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }

    // Each inner list is one print job and each number is the amount of one item. Below zero is a
    // refusal.
    void refusalsFilter_data()
    {
        QTest::addColumn<QList<QList<double>>>("jobs");  // amounts per job
        QTest::addColumn<bool>("refusalsOnly");
        QTest::addColumn<QList<int>>("shownItems");  // per job; empty list: no block
        QTest::newRow("all lines, filter off") << QList<QList<double>>{{2, -1}, {1}} << false << QList<int>{2, 1};
        // The second job has no refusal but stays in the block with no lines, because the first
        // job keeps the block alive: one line and zero lines.
        QTest::newRow("refusals only") << QList<QList<double>>{{2, -1}, {1}} << true << QList<int>{1, 0};
        // With no negative amount in any job the whole block is empty, not just its jobs.
        QTest::newRow("no refusal: nothing") << QList<QList<double>>{{2}, {1}} << true << QList<int>{};
    }

    // Turns a row's amounts into a print entry and compares the block's jobs one by one with the
    // expected line counts.
    void refusalsFilter()
    {
        QFETCH(QList<QList<double>>, jobs);
        QFETCH(bool, refusalsOnly);
        QFETCH(QList<int>, shownItems);
        LogEntry entry;
        entry.type = LogEntry::Type::printOrder;
        for (const QList<double>& amounts : jobs) {
            PrintData job;
            job.order.user.firstName = QStringLiteral("Aziz");
            for (double amount : amounts) {
                job.items << item(QStringLiteral("Plov"), amount, 1);
            }
            entry.jobs << job;
        }
        const LogBlock block = LogBlock::of(entry, refusalsOnly);
        QCOMPARE(block.isEmpty(), shownItems.isEmpty());
        // When no block is expected this loop doesn't run, so the jobs of an empty block are never
        // indexed.
        for (int i = 0; i < shownItems.size(); ++i) {
            QCOMPARE(block.jobs.at(i).user, QStringLiteral("Aziz"));
            QCOMPARE(block.jobs.at(i).items.size(), shownItems.at(i));
        }
        if (refusalsOnly && !block.isEmpty()) {
            // The sign and one decimal are part of the text, after two spaces.
            QCOMPARE(block.jobs.at(0).items.at(0), QStringLiteral("Plov  -1.0"));
        }
        // Other entries show nothing with the filter on.
        LogEntry opened;
        opened.type = LogEntry::Type::openOrder;
        opened.order = Orders{};
        // An opened order has nothing to refuse, so its block is empty exactly when the filter is
        // on.
        QCOMPARE(LogBlock::of(opened, refusalsOnly).isEmpty(), refusalsOnly);
    }

    // begin() counts a request as in flight and returns its ticket, and end() takes one off. Two
    // requests overlap here, so two calls of end() are needed before a tick may fetch again.
    void liveRefreshSkipsBusyTicksAndDropsSupersededAnswers()
    {
        int fetches = 0;
        // The callback only counts and doesn't call begin(), so the number in flight changes only
        // where the test changes it.
        LiveRefresh refresh([&] { ++fetches; }, this);
        const quint64 first = refresh.begin();
        refresh.start();
        // The newest ticket is the current one. An answer that holds the first ticket can be
        // recognised as superseded and dropped.
        const quint64 second = refresh.begin();  // a new period asked for at once
        QVERIFY(!refresh.isCurrent(first));
        QVERIFY(refresh.isCurrent(second));
        // A superseded request has to be ended as well, or the count would never get back to zero.
        refresh.end();
        // Long enough for one tick to pass while the second request is open.
        QTest::qWait(static_cast<int>(LiveRefresh::interval.count()) + 500);
        QCOMPARE(fetches, 0);  // one still in flight: the tick is skipped
        refresh.end();
        // The limit has to stay longer than LiveRefresh::interval, because the fetch comes with
        // the next tick and not with end() itself.
        QTRY_COMPARE_WITH_TIMEOUT(fetches, 1, 8000);
        refresh.stop();
        QVERIFY(!refresh.isActive());
    }

    // A new controller has no period, so the query covers the two hours before the given time:
    // 12:00 gives 10:00 to 12:00. The time is passed in, which keeps the result fixed.
    void logQuerySlidesUntilAPeriodIsChosen()
    {
        OrderLogsController logs;
        const QDateTime now(QDate(2024, 3, 1), QTime(12, 0));
        QCOMPARE(logs.query(now), (QueryItems{{QStringLiteral("from"), QStringLiteral("2024-03-01 10:00:00")},
                                              {QStringLiteral("to"), QStringLiteral("2024-03-01 12:00:00")}}));
    }

    // Owner and administrator see all six panels, and the warehouse manager sees two.
    void panelsByRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QList<DashboardSlot>>("shown");
        const QList<DashboardSlot> all{DashboardSlot::monitoring, DashboardSlot::currentShifts,
                                       DashboardSlot::earnings,   DashboardSlot::products,
                                       DashboardSlot::shifts,     DashboardSlot::charts};
        QTest::newRow("owner") << "owner" << all;
        QTest::newRow("administrator") << "administrator" << all;
        QTest::newRow("warehouseManager")
            << "warehouseManager" << QList<DashboardSlot>{DashboardSlot::monitoring, DashboardSlot::currentShifts};
    }

    // Checks a role in two ways: which registered panels a change reloads, and what isShown() says
    // of each slot.
    void panelsByRole()
    {
        QFETCH(QString, role);
        QFETCH(QList<DashboardSlot>, shown);
        User user;
        Role r;
        r.name = role;
        user.role = r;
        // The controller takes the role from the global user, so the user is set before the
        // controller is made.
        globals().currentUser = user;

        DashboardController dashboard;
        QStringList reloaded;
        QObject panel;
        // Each reload notes its name. The names are string literals, so the captured pointer stays
        // valid.
        const auto slot = [&](DashboardSlot s, const char* name) {
            dashboard.setReload(s, &panel, [&reloaded, name](const DateTimeRange&) { reloaded << QLatin1String(name); });
        };
        // Registered in a different order from the expected one below, which shows that the reload
        // order is the controller's own and not that of registration.
        slot(DashboardSlot::earnings, "earnings");
        slot(DashboardSlot::shifts, "shifts");
        slot(DashboardSlot::currentShifts, "current");
        slot(DashboardSlot::products, "products");
        // The list is compared straight afterwards, so the reloads have to run inside this call.
        dashboard.applyChange();
        const bool manager = role == QLatin1String("warehouseManager");
        const QStringList expected =
            manager ? QStringList{"current"} : QStringList{"products", "shifts", "current", "earnings"};
        QCOMPARE(reloaded, expected);
        // Covers all six slots, including monitoring and charts, which have no reload registered
        // here.
        for (DashboardSlot s : {DashboardSlot::monitoring, DashboardSlot::currentShifts, DashboardSlot::earnings,
                                DashboardSlot::products, DashboardSlot::shifts, DashboardSlot::charts}) {
            QCOMPARE(DashboardController::isShown(s, role), shown.contains(s));
        }
        // Five days up to now at first.
        QCOMPARE(dashboard.period().start.daysTo(dashboard.period().end), 5);
        // The user is global and would otherwise stay signed in for whatever runs next.
        globals().currentUser.reset();
    }
};

QTEST_MAIN(ReportsUnitTest)
#include "reports_unit_test.moc"
