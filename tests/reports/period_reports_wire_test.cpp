// What the period reports ask the order service, and which answers they keep: the period in local
// time under each report's keys, a superseded period's answer dropped, a shift's expenses asked
// for its own window and kept for its own user.
#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/shifts/shift_controller.h"
#include "fixtures.h"
#include "ports/navigator.h"
#include "recording_server.h"
#include "utils/service_locator.h"

#include <QMap>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

namespace {

// Remembers where the controllers asked to go.
class RecordingNavigator : public Navigator {
public:
    // Holds only the latest call to to(). The other ways of navigating leave it unchanged.
    QString route;
    QVariantMap arguments;
    // The result callback is dropped, so a controller never hears back from a page opened here.
    void to(const QString& name, const QVariantMap& args, QObject*, ResultCallback) override
    {
        route = name;
        arguments = args;
    }
    void off(const QString&, const QVariantMap&) override {}
    void offAll(const QString&, const QVariantMap&) override {}
    void back(const QVariant&) override {}
    bool canGoBack() const override { return false; }
    QString currentRoute() const override { return route; }
    QVariantMap currentParameters() const override { return arguments; }
};

// The JSON is joined from plain text without escaping, so the arguments must not contain quotes or
// backslashes. The uuid also serves as the user name.
QByteArray user(const char* uuid, const char* firstName)
{
    return QByteArray(R"({"uuid":")") + uuid + R"(","userName":")" + uuid + R"(","firstName":")" + firstName +
           R"(","surname":"S","branch":)" + fixtures::filial + R"(,"company":)" + fixtures::company + "}";
}

// Only the user and the sum vary. The id, number and creation time are fixed, so a test tells two
// answers apart by their sums.
QByteArray order(const char* uuid, const char* firstName, int sum)
{
    return QByteArray(R"({"id":1,"num":7,"user":)") + user(uuid, firstName) + R"(,"price":{"sum":)" +
           QByteArray::number(sum) + R"(,"discount":0,"terminal":0,"cost_price":0},"table_id":1,"order_type":"hall",)" +
           R"("filial_id":1,"created_at":"2024-03-01T10:00:00.000000Z"})";
}

// The query's values, decoded.
QMap<QString, QString> queryOf(const RecordedRequest& request)
{
    const QByteArray target = request.target;
    QMap<QString, QString> values;
    // Without a question mark indexOf gives -1 and the whole target is parsed as one odd key, so
    // looking up a real key yields an empty string. Decoding turns 18%3A30 back into 18:30, and a
    // repeated key keeps its last value.
    for (const auto& [key, value] : QUrlQuery(QString::fromUtf8(target.mid(target.indexOf('?') + 1)))
                                        .queryItems(QUrl::FullyDecoded)) {
        values.insert(key, value);
    }
    return values;
}

// Writes the time as it stands and converts nothing, so a caller must pass local time: 5 March
// 2024, 18:30 becomes "2024-03-05 18:30:00".
QString local(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

class PeriodReportsWireTest : public QObject {
    Q_OBJECT
private:
    RecordingNotices notices;
    RecordingNavigator navigator;

private slots:
    void init()
    {
        // In UTC a forgotten conversion to local time would not show in the queries.
        QVERIFY2(QDateTime::currentDateTime().offsetFromUtc() != 0, "run in a zone other than UTC");
        loadingController()->attachNotices(&notices);
        // Runs before each test, so every test starts with an empty route. The locator owns the
        // navigator, and a test gets it back through find().
        services().put<Navigator>(std::unique_ptr<Navigator>(new RecordingNavigator), true);
    }
    void cleanup()
    {
        resetServerState();
    }

    // Period A is asked first and answers last: its figures must not replace period B's.
    void aSupersededPeriodsAnswerIsDropped()
    {
        RecordingServer server;
        pointServicesAt(server, QStringLiteral("TOKEN"));
        const QDateTime now(QDate(2024, 3, 5), QTime(18, 30));
        // A starts on 29 February and B on 4 March, both at 18:30. They end at the same moment, so
        // only the start tells their requests apart.
        const DateTimeRange periodA{now.addDays(-5), now};
        const DateTimeRange periodB{now.addDays(-1), now};
        server.answerWith([&](const RecordedRequest& request) {
            const bool isA = queryOf(request).value(QStringLiteral("start")) == local(periodA.start);
            RecordingServer::Answer answer{200, fixtures::envelope("[" + order("u-1", "Ali", isA ? 1000 : 2000) + "]")};
            answer.trickleBytes = isA ? 16 : 0;  // A comes slowly, after B
            return answer;
        });
        OrderEarnsController earnings;
        // Counts the change signals: a dropped answer must not announce itself either.
        int answers = 0;
        connect(&earnings, &BaseUtils::changed, this, [&] { ++answers; });
        earnings.getOrder(periodA);
        earnings.getOrder(periodB);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 2, 5000);
        // Waits until the slow answer has begun to flow and B's figures are in, so that A is truly
        // still to come or just landing.
        QTRY_VERIFY_WITH_TIMEOUT(server.trickled > 0 && earnings.summary().total > 0, 10000);
        // Let A's answer land too.
        QTest::qWait(1500);
        // B's sum alone. 1000 would mean that A replaced it, 3000 that the two were added up.
        QCOMPARE(earnings.summary().total, 2000.0);
        QCOMPARE(earnings.shownPeriod(), periodB);
        QCOMPARE(answers, 1);
        // The second request is B's, as it was asked second.
        const auto query = queryOf(server.requests.at(1));
        QCOMPARE(query.value(QStringLiteral("start")), local(periodB.start));
        QCOMPARE(query.value(QStringLiteral("end")), local(periodB.end));
        // The spinner has to go down for both requests, including the one whose answer was
        // dropped.
        QVERIFY(!notices.spinner);
    }

    void eachReportAsksItsPeriodUnderItsKeys()
    {
        RecordingServer server;
        pointServicesAt(server, QStringLiteral("TOKEN"));
        // Empty lists are enough, since only the requests are examined.
        server.answerAlways(200, fixtures::envelope("[]"));
        const DateTimeRange period{QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59))};
        OrderProductsController products;
        ShiftController shifts;
        products.getOrder(period);
        shifts.getShifts(period);
        shifts.getCurrentShifts();
        // Takes no period of its own: the expected line below shows the one given to getOrder, so
        // that call has to come first.
        products.getOrderList(42);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 4, 5000);
        QStringList seen;
        // Turns each request into its path followed by the period keys it carries. Other
        // parameters are left out, so a request without a period remains a bare path.
        for (const RecordedRequest& request : server.requests) {
            const auto query = queryOf(request);
            QString line = QString::fromUtf8(request.target.left(request.target.indexOf('?')));
            line.remove(QStringLiteral("/shop/api/v1"));
            for (const char* key : {"start", "end", "from", "to"}) {
                if (query.contains(QLatin1String(key)))
                    line += QLatin1Char(' ') + QLatin1String(key) + QLatin1Char('=') + query.value(QLatin1String(key));
            }
            seen << line;
        }
        // The four requests may arrive in any order. After sorting, the product report comes
        // before product 42, because a space sorts ahead of a slash.
        seen.sort();
        QCOMPARE(seen, (QStringList{"/ord/report/product start=2024-03-01 00:00:00 end=2024-03-05 23:59:59",
                                    "/ord/report/product/42 start=2024-03-01 00:00:00 end=2024-03-05 23:59:59",
                                    "/ord/shift from=2024-03-01 00:00:00 to=2024-03-05 23:59:59",
                                    "/ord/shift/calculate-income"}));
    }

    // The branch's window holds another shift's expense: the page shows the shift's own only.
    void anOpenShiftAsksItsExpensesUpToNowAndKeepsItsOwn()
    {
        RecordingServer server;
        pointServicesAt(server, QStringLiteral("TOKEN"));
        server.answerAlways(200, fixtures::envelope(
                                     "[" R"({"id":1,"amount":1500,"comment":"taxi","user":)" + user("u-1", "Ali") +
                                     R"(,"created_at":"2024-03-05T06:00:00Z"},)" R"({"id":2,"amount":700,"comment":"bread","user":)" +
                                     user("u-2", "Vali") + R"(,"created_at":"2024-03-05T06:10:00Z"}])"));
        Shifts shift;
        shift.user.uuid = QStringLiteral("u-1");
        shift.user.firstName = QStringLiteral("Ali");
        // The request check below expects this branch to have the id 1.
        shift.user.branch = globals().filialList.value(0);
        shift.openedAt = QStringLiteral("2024-03-05T04:00:00.000000Z");
        ShiftController shifts;
        // The query carries whole seconds, so a moment of 12:00:00.900 is sent as 12:00:00,
        // earlier than the real time. Starting one second back allows for that.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        shifts.routeToDetail(shift);
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, 5000);
        const auto query = queryOf(server.requests.at(0));
        QCOMPARE(query.value(QStringLiteral("filial_id")), QStringLiteral("1"));
        // The shift's opening time is in UTC, while the query must carry local time: at UTC+5,
        // 04:00 becomes 09:00.
        QDateTime opened = QDateTime(QDate(2024, 3, 5), QTime(4, 0), QTimeZone::utc()).toLocalTime();
        QCOMPARE(query.value(QStringLiteral("start_date")), local(opened));
        const QDateTime end = QDateTime::fromString(query.value(QStringLiteral("end_date")),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(end >= before && end <= QDateTime::currentDateTime().addSecs(1), qPrintable(local(end)));
        // The cast holds because init() registered exactly this type.
        auto* route = static_cast<RecordingNavigator*>(services().find<Navigator>());
        QTRY_COMPARE_WITH_TIMEOUT(route->route, QString::fromLatin1(shiftDataRoute), 5000);
        const auto expenses = route->arguments.value(QStringLiteral("expenses")).value<QList<Waste>>();
        QCOMPARE(expenses.size(), 1);
        QCOMPARE(expenses[0].comment, QStringLiteral("taxi"));

        // A user without a branch: no request, an empty page.
        route->route.clear();
        shift.user.branch.reset();
        shifts.routeToDetail(shift);
        // Checked without waiting: with nothing to ask, the page opens before routeToDetail
        // returns.
        QCOMPARE(route->route, QString::fromLatin1(shiftDataRoute));
        QVERIFY(route->arguments.value(QStringLiteral("expenses")).value<QList<Waste>>().isEmpty());
        // Gives a stray request time to reach the server before the count is read; the one counted
        // is from the first visit.
        QTest::qWait(200);
        QCOMPARE(server.requests.size(), 1);
    }
};

// Runs with a QCoreApplication: the requests need an event loop, but no window is shown.
QTEST_GUILESS_MAIN(PeriodReportsWireTest)
#include "period_reports_wire_test.moc"
