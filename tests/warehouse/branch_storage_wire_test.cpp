// Which branch the branch storage page shows when the server answers out of order: only the
// latest choice's balances and summary, whatever comes after them.
#include "features/loading/loading_controller.h"
#include "features/warehouse/storage/filial_storage_controller.h"
#include "fixtures.h"
#include "recording_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

namespace {

bool asksRows(const RecordedRequest& request)
{
    return request.target.contains("/filials/storages?");
}

bool asksSummary(const RecordedRequest& request)
{
    return request.target.contains("/storages/cost-price");
}

// The branch a request is for.
int branchOf(const RecordedRequest& request)
{
    if (asksSummary(request)) {
        return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("filial_id")).toInt();
    }
    const QByteArray query = request.target.mid(request.target.indexOf('?') + 1);
    return QUrlQuery(QString::fromUtf8(query)).queryItemValue(QStringLiteral("filial_id")).toInt();
}

} // namespace

class BranchStorageWireTest : public QObject {
    Q_OBJECT
private:
    RecordingNotices notices;

private slots:
    void init() { loadingController()->attachNotices(&notices); }
    void cleanup() { resetServerState(); }

    void onlyTheLatestChoiceIsShown_data()
    {
        QTest::addColumn<QList<int>>("choices");
        // What of the first choice comes slowly, after everything else: its "rows" or its "summary".
        QTest::addColumn<QString>("slow");
        QTest::newRow("A's balances after B's") << QList<int>{1, 2} << "rows";
        QTest::newRow("A's summary after B's") << QList<int>{1, 2} << "summary";
        QTest::newRow("A, B, A again: the first A's balances last") << QList<int>{1, 2, 1} << "rows";
        QTest::newRow("A, B, A again: the first A's summary last") << QList<int>{1, 2, 1} << "summary";
    }

    // Every answer carries the number of its request, so an answer of an earlier choice of the
    // same branch is told apart from the latest one.
    void onlyTheLatestChoiceIsShown()
    {
        QFETCH(QList<int>, choices);
        QFETCH(QString, slow);
        RecordingServer server;
        pointServicesAt(server, QStringLiteral("TOKEN"));
        int slowBytes = 0;
        server.answerWith([&](const RecordedRequest& request) {
            // Called before the request is recorded: this is request number size() + 1.
            const qsizetype number = server.requests.size() + 1;
            QByteArray data = asksRows(request)
                                  ? R"([{"id":1,"type":2,"amount":)" + QByteArray::number(number) + R"(,"default_amount":0}])"
                                  : R"({"total_product_count":)" + QByteArray::number(number) +
                                        R"(,"products_cost_price":0,"products_sale_price":0})";
            RecordingServer::Answer answer{200, fixtures::envelope(data)};
            const bool isSlow = slowBytes == 0 && (slow == QLatin1String("rows") ? asksRows(request) : asksSummary(request));
            if (isSlow) {
                // Blanks make it long enough to come well after the others: 8 bytes every 5 ms.
                answer.body += QByteArray(800, ' ');
                answer.trickleBytes = 8;
                slowBytes = int(answer.body.size());
            }
            return answer;
        });
        const auto asked = [&](bool (*kind)(const RecordedRequest&)) {
            return std::count_if(server.requests.begin(), server.requests.end(), kind);
        };

        FilialStorageController controller;
        for (qsizetype choice = 0; choice < choices.size(); ++choice) {
            const qsizetype rowsBefore = asked(asksRows);
            controller.loadList(choices.at(choice));
            QTRY_COMPARE_WITH_TIMEOUT(asked(asksRows), rowsBefore + 1, 5000);
            if (choice == 0 && slow == QLatin1String("summary")) {
                QTRY_COMPARE_WITH_TIMEOUT(asked(asksSummary), 1, 5000);
            }
        }
        // Everything lands, the slow answer last, and whatever it might ask after it too.
        QTRY_VERIFY_WITH_TIMEOUT(slowBytes > 0 && server.trickled == slowBytes, 10000);
        QTest::qWait(500);

        const int latest = choices.last();
        QCOMPARE(controller.filialId(), std::optional<int>(latest));
        qsizetype lastRows = -1;
        qsizetype lastSummary = -1;
        for (qsizetype i = 0; i < server.requests.size(); ++i) {
            (asksRows(server.requests.at(i)) ? lastRows : lastSummary) = i + 1;
        }
        QCOMPARE(branchOf(server.requests.at(lastRows - 1)), latest);
        QCOMPARE(branchOf(server.requests.at(lastSummary - 1)), latest);
        QCOMPARE(controller.shownList().size(), 1);
        QCOMPARE(controller.shownList().first().amount, double(lastRows));
        QCOMPARE(controller.summaryValue(QStringLiteral("total_product_count")), double(lastSummary));
        QVERIFY(!notices.spinner);
    }
};

QTEST_GUILESS_MAIN(BranchStorageWireTest)
#include "branch_storage_wire_test.moc"
