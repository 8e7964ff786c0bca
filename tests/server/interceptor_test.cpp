// How failures end a call: the notice shown, the session ended, the call abandoned or passed on,
// the loading flag cleared, and what the request log may never hold. Also the continuation's
// binding to its context and the sequence helper built on it.
#include "fixtures.h"
#include "recording_server.h"

#include "utils/service_locator.h"
#include "config/globals.h"
#include "repository/http/answer_reading.h"
#include "repository/configure_client.h"
#include "repository/http/http_client.h"
#include "constants/installation_settings.h"
#include "ports/session_port.h"
#include "features/loading/loading_controller.h"
#include "ports/notices.h"
#include "repository/rest_client.h"
#include "repository/sequence.h"

#include <QPointer>
#include <QTcpServer>
#include <QTest>

namespace {

// Stands in for the real session. Signing out drops the client's token as well as counting, so a
// test can check that the next request carries no authorization.
class RecordingSession : public SessionPort {
public:
    int signOuts = 0;
    void signOut() override
    {
        ++signOuts;
        configureClient(std::nullopt);
    }
};

// The list lives in a function because a Qt message handler is a plain function and cannot carry a
// pointer to the test. It outlives each test, so init clears it.
QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

// Keeps the HTTP category alone and passes nothing on to the previous handler. The category may be
// null, hence the check before it is compared.
void captureHttpLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category) == "zentrova.http") {
        logLines() << message;
    }
}

// Lets the event loop run until the server has answered and Qt has delivered the answer.
void settle(RecordingServer& server, qsizetype requests)
{
    // The count is the total since the server was made, not since the last call: a test that
    // settled on 1 and sends one more request settles on 2. On a time-out the macro returns from
    // this helper, and the caller still runs on.
    QTRY_COMPARE(server.requests.size(), requests);
    // A recorded request says nothing yet about its answer. These ten rounds, about a tenth of a
    // second at the least, give the answer time to arrive and the continuations time to run.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
    }
}

} // namespace

// Qt Test runs init and cleanup around every test function and every row of its data, so each row
// starts with its own server, session, notices and empty log.
class InterceptorTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void failures_data();
    void failures();
    void noAnswerAbandonsSilently_data();
    void noAnswerAbandonsSilently();
    void unreadableAnswerIsNotDelivered();
    void continuationDroppedWithItsContext();
    void bigAnswerReadAwayFromTheEventLoop();
    void lastWordRunsOnceWhateverTheEnding_data();
    void lastWordRunsOnceWhateverTheEnding();
    void leavingStopsTheDownload_data();
    void leavingStopsTheDownload();
    void logNeverHoldsSecrets();
    void sequenceRunsTopToBottomAndStopsOnAbandon();
    void confirmationGoesThroughNotices();

private:
    RecordingServer* server_ = nullptr;
    // Owned by the test: the loading controller gets a plain pointer, and cleanup deletes the
    // object.
    RecordingNotices* notices_ = nullptr;
    // Owned by the service registry. The pointer is good until resetServerState clears the
    // registry in cleanup.
    RecordingSession* session_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

void InterceptorTest::init()
{
    server_ = new RecordingServer(this);
    // The session goes in before pointServicesAt, which looks it up while building the client; put
    // later, it would not be the one the client reports to. The downcast holds because the object
    // was made as a RecordingSession on this very line.
    session_ = static_cast<RecordingSession*>(services().put<SessionPort>(std::make_unique<RecordingSession>()));
    pointServicesAt(*server_, QStringLiteral("TOKEN-123"));
    notices_ = new RecordingNotices;
    loadingController()->attachNotices(notices_);
    logLines().clear();
    // Installed last, so messages from the setup above do not count among the lines a test checks.
    previous_ = qInstallMessageHandler(captureHttpLog);
}

void InterceptorTest::cleanup()
{
    // The handler is put back first, so what the teardown logs is no longer collected.
    qInstallMessageHandler(previous_);
    delete server_;
    delete notices_;
    resetServerState();
}

// In these columns, notices is the exact list of errors shown, reached tells whether the
// continuation runs, and unhandled whether the second callback runs and the log names the call.
void InterceptorTest::failures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<bool>("reached");
    QTest::addColumn<int>("signOuts");
    QTest::addColumn<bool>("unhandled");

    // The data here holds no record of a measure; the continuation checks that it arrives as no
    // data at all.
    QTest::newRow("200 refused with a message: shown, and the caller sees success false")
        << 200 << QByteArray(R"({"success":false,"message":"Not enough stock","data":[1]})")
        << QStringList{"Not enough stock"} << true << 0 << false;
    QTest::newRow("200 refused without a message: nothing shown")
        << 200 << QByteArray(R"({"success":false})") << QStringList{} << true << 0 << false;
    // From price only "b" is taken, from name "a", and both go into one notice. Price comes first
    // as it was sent; a QJsonObject would sort the keys and put name first. The general message
    // "invalid" is not shown.
    QTest::newRow("422: first message of each field, in the server's order, each ended by \" \\r\\n\"")
        << 422 << QByteArray(R"({"success":false,"message":"invalid","errors":{"price":["b","c"],"name":["a"]}})")
        << QStringList{"b \r\na \r\n"} << false << 0 << false;
    // A field with an empty list adds no text, so the message is what remains to show.
    QTest::newRow("422 with empty errors falls back to the message")
        << 422 << QByteArray(R"({"success":false,"message":"invalid","errors":{"name":[]}})") << QStringList{"invalid"}
        << false << 0 << false;
    // Neither callback runs and the server's message is not shown; the sign-out is the whole
    // effect.
    QTest::newRow("401 ends the session and the call never returns")
        << 401 << QByteArray(R"({"message":"Unauthenticated."})") << QStringList{} << false << 1 << false;
    QTest::newRow("500 with a message: shown, abandoned")
        << 500 << QByteArray(R"({"success":false,"message":"Server error"})") << QStringList{"Server error"} << false
        << 0 << false;
    QTest::newRow("500 without a message: passed on, logged as unhandled")
        << 500 << QByteArray("<html>oops</html>") << QStringList{} << false << 0 << true;
    // The message "gone" stays unshown because success is true, and the status still keeps the
    // continuation from running.
    QTest::newRow("404 with success true and a message is not a refusal: passed on")
        << 404 << QByteArray(R"({"success":true,"message":"gone"})") << QStringList{} << false << 0 << true;
}

void InterceptorTest::failures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, notices);
    QFETCH(bool, reached);
    QFETCH(int, signOuts);
    QFETCH(bool, unhandled);

    server_->answerAlways(status, body);
    loadingController()->showLoading();
    // Makes sure the spinner was on, or the later check that it went off would prove nothing.
    QVERIFY(notices_->spinner);
    bool called = false;
    int toldUnhandled = 0;
    std::optional<bool> success;
    // Declared after the variables the callbacks capture by reference, so it is destroyed before
    // them and no callback bound to it can outlive what it writes to.
    QObject context;
    RestClient::current().measurementList().then(
        &context,
        [&](const ResponseData<QList<Measure>>& response) {
            called = true;
            success = response.success;
            QVERIFY(!response.data); // a refusal's data is not read
        },
        [&toldUnhandled] { ++toldUnhandled; });
    settle(*server_, 1);
    QCOMPARE(toldUnhandled, unhandled ? 1 : 0);

    QCOMPARE(notices_->errors, notices);
    QCOMPARE(called, reached);
    // A continuation that runs is responsible for the spinner itself, and this one leaves it
    // alone; only the rows that never reach it check that the spinner was cleared.
    if (reached) {
        QCOMPARE(success, std::optional<bool>(false));
    } else {
        QVERIFY2(!notices_->spinner, "a failed call leaves no spinner behind");
    }
    QCOMPARE(session_->signOuts, signOuts);
    // The filter matches part of a line, so the text around the call's name is free to vary.
    QCOMPARE(logLines().filter("unhandled server failure in measurementList").size(), unhandled ? 1 : 0);
    // Every status other than 200 leaves one error line, including those already shown or ended by
    // a sign-out. A refusal inside a 200 leaves none.
    QCOMPARE(logLines().filter("onError: ").size(), status == 200 ? 0 : 1);

    if (signOuts) {
        // Requests after the 401 go without a token but keep "domain" and "lang".
        server_->answerAlways(200, fixtures::envelope("[]"));
        RestClient::current().measurementList().then(&context, [](const auto&) {});
        // Two in total: the request that got the 401 and this one.
        settle(*server_, 2);
        QVERIFY(!server_->requests.last().headers.contains("authorization"));
        QVERIFY(server_->requests.last().target.endsWith("?domain=shop&lang=all"));
    }
}

void InterceptorTest::noAnswerAbandonsSilently_data()
{
    QTest::addColumn<bool>("serverListens");
    QTest::newRow("connection refused") << false;
    QTest::newRow("server never answers (receive limit)") << true;
}

void InterceptorTest::noAnswerAbandonsSilently()
{
    QFETCH(bool, serverListens);
    quint16 port = 0;
    {
        // A port that was free a moment ago and is closed now.
        QTcpServer probe;
        // Port 0 asks the system for any free port. The probe closes at the end of the block,
        // after which nothing listens on the number it was given.
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    // The third value makes the server take the request and stay silent. It matters only in the
    // row where the server is reached.
    server_->answerWith([](const RecordedRequest&) { return RecordingServer::Answer{200, {}, true}; });
    InstallationSettings settings = installationSettings();
    if (!serverListens) {
        // Only this service is moved, the one the clients() call below goes to.
        settings.crm = QStringLiteral("http://127.0.0.1:%1").arg(port);
    }
    setInstallationSettings(settings);
    // The client is configured again so that the changed settings take effect.
    configureClient(QStringLiteral("TOKEN-123"));
    // Lowered so that the silent row ends while the waiting check below is still running; that
    // macro gives up after five seconds by default.
    sharedHttpClient()->setLimits(2000, 300);

    loadingController()->showLoading();
    bool called = false;
    QObject context;
    RestClient::current().clients().then(&context, [&called](const auto&) { called = true; });
    // Waits for the loading flag and not for a request count, because a refused connection never
    // gets a request to the server.
    QTRY_VERIFY(!loadingController()->isLoading());
    // A little longer, so that a continuation running after the flag was cleared would still be
    // caught.
    QTest::qWait(50);
    QVERIFY(!called);
    QVERIFY(notices_->errors.isEmpty());
    QVERIFY(!notices_->spinner);
    QCOMPARE(session_->signOuts, 0);
}

void InterceptorTest::unreadableAnswerIsNotDelivered()
{
    // A product without its required "id" fails the whole list.
    server_->answerAlways(200, fixtures::envelope(R"([{"id":1},{"name_uz":"no id"}])"));
    loadingController()->showLoading();
    bool called = false;
    QObject context;
    bool toldUnhandled = false;
    RestClient::current().productList().then(
        &context, [&called](const auto&) { called = true; }, [&toldUnhandled] { toldUnhandled = true; });
    settle(*server_, 1);
    QVERIFY(!called);
    // A 200 whose data cannot be read ends like a failure nobody handled: the second callback runs
    // and the log names the call. The first product was fine, yet no partial list is delivered.
    QVERIFY(toldUnhandled);
    // The continuation that would have hidden the spinner never runs, so the flag has to be
    // cleared without it.
    QVERIFY(!loadingController()->isLoading());
    QCOMPARE(logLines().filter("unhandled server failure in productList").size(), 1);
}

void InterceptorTest::continuationDroppedWithItsContext()
{
    server_->answerAlways(200, fixtures::envelope(fixtures::list(fixtures::measure)));
    bool called = false;
    auto* context = new QObject;
    RestClient::current().measurementList().then(context, [&called](const auto&) { called = true; });
    // Deleted before control returns to the event loop, so the answer cannot have been delivered
    // yet.
    delete context;
    // The request is stopped with its context: there may be nothing for the server to answer.
    QTest::qWait(200);
    QVERIFY(!called);
}

void InterceptorTest::bigAnswerReadAwayFromTheEventLoop()
{
    // Tables name their branch: the worker reads them against the branches known on arrival.
    QByteArray rows = "[";
    // A row is 77 bytes, so 8000 of them with 7999 commas and the brackets come to 624001 bytes
    // before the envelope is added.
    for (int i = 0; i < 8000; ++i) {
        rows += (i ? "," : "") + fixtures::tables;
    }
    const QByteArray big = fixtures::envelope(rows + "]");
    // Fails the test if the threshold is ever raised above this size, where the answer would no
    // longer go to the worker and the rest would check something else.
    QVERIFY(big.size() >= AnswerReading::kWorkerFromBytes);
    server_->answerAlways(200, big);

    // Starts at -1, so that an empty list, delivered as 0, can be told from no delivery.
    qsizetype delivered = -1;
    bool droppedCalled = false;
    QObject context;
    auto* dropped = new QObject;
    const RestClient rest = RestClient::current();
    rest.tableList().then(&context, [&delivered](const ResponseData<QList<Tables>>& response) {
        // The row carries only filial_id 1; the branch object is found among the branches that
        // pointServicesAt put in the globals.
        QCOMPARE(response.data->last().filial.id, 1);
        delivered = response.data->size();
    });
    // The same flag serves the continuation and the last word: with the context gone, neither may
    // run.
    rest.tableList().then(dropped, [&droppedCalled](const auto&) { droppedCalled = true; }).finally([&droppedCalled] {
        droppedCalled = true;
    });
    // Waits until a reading is under way, so that the context is likely to go while the worker is
    // busy. The second condition keeps the test from hanging when the first reading is over before
    // it is noticed.
    QTRY_VERIFY(AnswerReading::pending() > 0 || delivered >= 0);
    delete dropped;
    QTRY_COMPARE(delivered, qsizetype(8000));
    settle(*server_, 2);
    // A reading whose context is gone must still be counted off, or this never returns to zero.
    QTRY_COMPARE(AnswerReading::pending(), 0);
    QVERIFY(!droppedCalled);
}

namespace {

// How the server meets the call in the table below.
enum Serve { Answer, BigAnswer, Silent, Refused };

} // namespace

// Each row lists every event in order, so a last word that is missing, early or repeated fails the
// comparison. Status and body are used by the Answer rows only; the other kinds set up their own
// answer.
void InterceptorTest::lastWordRunsOnceWhateverTheEnding_data()
{
    QTest::addColumn<int>("serve");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("events");

    const QStringList answered{"answer", "last word"};
    const QStringList unhandled{"unhandled", "last word"};
    const QStringList ended{"last word"};
    QTest::newRow("2xx read: the continuation, then the last word")
        << int(Answer) << 200 << fixtures::envelope(fixtures::list(fixtures::measure)) << answered;
    QTest::newRow("200 refused with a message: the continuation sees it, then the last word")
        << int(Answer) << 200 << QByteArray(R"({"success":false,"message":"No"})") << answered;
    QTest::newRow("2xx that is not JSON: unhandled, then the last word")
        << int(Answer) << 200 << QByteArray("<html>ok</html>") << unhandled;
    QTest::newRow("2xx that does not fit the record: unhandled, then the last word")
        << int(Answer) << 200 << fixtures::envelope(R"([{"name_uz":"no id"}])") << unhandled;
    QTest::newRow("401: the session ends, then the last word")
        << int(Answer) << 401 << QByteArray(R"({"message":"Unauthenticated."})") << ended;
    QTest::newRow("422 with messages: shown, then the last word")
        << int(Answer) << 422 << QByteArray(R"({"success":false,"errors":{"name":["a"]}})") << ended;
    QTest::newRow("500 with a message: shown, then the last word")
        << int(Answer) << 500 << QByteArray(R"({"success":false,"message":"Server error"})") << ended;
    QTest::newRow("500 without a message: unhandled, then the last word")
        << int(Answer) << 500 << QByteArray("<html>oops</html>") << unhandled;
    QTest::newRow("time-out: the last word alone") << int(Silent) << 0 << QByteArray() << ended;
    QTest::newRow("connection refused: the last word alone") << int(Refused) << 0 << QByteArray() << ended;
    QTest::newRow("big answer read on the worker: the continuation, then the last word")
        << int(BigAnswer) << 200 << QByteArray() << answered;
}

void InterceptorTest::lastWordRunsOnceWhateverTheEnding()
{
    QFETCH(int, serve);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, events);

    switch (Serve(serve)) {
    case Answer:
        server_->answerAlways(status, body);
        break;
    case BigAnswer: {
        QByteArray rows = "[";
        // Grows until the rows alone reach the threshold, so this row still goes to the worker if
        // the constant changes.
        for (int i = 0; rows.size() < AnswerReading::kWorkerFromBytes; ++i) {
            rows += (i ? "," : "") + fixtures::measure;
        }
        server_->answerAlways(200, fixtures::envelope(rows + "]"));
        break;
    }
    case Silent:
        server_->answerWith([](const RecordedRequest&) { return RecordingServer::Answer{200, {}, true}; });
        sharedHttpClient()->setLimits(2000, 300);
        break;
    case Refused: {
        quint16 port = 0;
        {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            port = probe.serverPort();
        }
        InstallationSettings settings = installationSettings();
        // Only the warehouse address moves, since that is where measurementList goes; the path is
        // kept as in the fixtures.
        settings.warehouse = QStringLiteral("http://127.0.0.1:%1/wh").arg(port);
        setInstallationSettings(settings);
        configureClient(QStringLiteral("TOKEN-123"));
        break;
    }
    }

    // As a page would: the spinner on before the call, off in the continuation. The last word
    // comes after everything else, so it never sees the spinner still on.
    loadingController()->showLoading();
    QStringList seen;
    QObject context;
    RestClient::current()
        .measurementList()
        .then(
            &context,
            [&seen](const ResponseData<QList<Measure>>&) {
                // Only the continuation hides the spinner here. On the other endings it must have
                // been cleared by the client before the last word, which records a different text
                // if it finds the spinner still on.
                loadingController()->hideLoading();
                seen << "answer";
            },
            [&seen] { seen << "unhandled"; })
        .finally([&seen] { seen << (loadingController()->isLoading() ? "last word, spinner still on" : "last word"); });

    // The filter also matches the text about a spinner still on, so that outcome ends the wait too
    // and shows up in the comparison below.
    QTRY_VERIFY(seen.filter("last word").size() > 0);
    // Leaves time for a second last word, which would appear as an extra event.
    QTest::qWait(100);
    QTRY_COMPARE(AnswerReading::pending(), 0);
    QCOMPARE(seen, events);
}

void InterceptorTest::leavingStopsTheDownload_data()
{
    QTest::addColumn<bool>("writes");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("a list still downloading: stopped") << false << true;
    // Cut off half-way, nobody could tell whether the server took the save.
    QTest::newRow("a save still answering: goes on to its end, unheard") << true << false;
}

void InterceptorTest::leavingStopsTheDownload()
{
    QFETCH(bool, writes);
    QFETCH(bool, stopped);

    // Some megabytes sent 64 KB every few milliseconds: long enough to leave half-way.
    QByteArray rows = "[";
    for (int i = 0; rows.size() < 4 * 1024 * 1024; ++i) {
        rows += (i ? "," : "") + fixtures::measure;
    }
    // The save answers with one small record followed by four megabytes of blanks. JSON allows
    // blanks after the value, so the answer stays readable while it takes as long to send as the
    // list.
    const QByteArray big = writes ? fixtures::envelope(fixtures::measure) + QByteArray(4 * 1024 * 1024, ' ')
                                  : fixtures::envelope(rows + "]");
    // Each answer is a little over 4 MiB, so it goes out as 64 full pieces of 64 KiB and a short
    // rest. The body is captured by reference and must live until the sending ends, as it does
    // here to the end of the test.
    server_->answerWith([&big](const RecordedRequest&) { return RecordingServer::Answer{200, big, false, 64 * 1024}; });

    bool heard = false;
    loadingController()->showLoading();
    auto* page = new QObject;
    const RestClient rest = RestClient::current();
    if (writes) {
        rest.measurementStore(QJsonObject{{"name_uz", "kg"}})
            .then(page, [&heard](const auto&) { heard = true; })
            .finally([&heard] { heard = true; });
    } else {
        rest.measurementList().then(page, [&heard](const auto&) { heard = true; }).finally([&heard] { heard = true; });
    }
    // Only once the first bytes are out is the download truly under way; deleting the page sooner
    // would test a request not yet answered.
    QTRY_VERIFY(server_->trickled > 0);
    delete page;

    if (stopped) {
        QTRY_COMPARE(server_->cutOff, 1);
        // The server stopped short of the whole body, so the transfer was really cut and not
        // merely ignored.
        QVERIFY(server_->trickled < big.size());
    } else {
        // Every byte goes out although nobody listens any more.
        QTRY_COMPARE(server_->trickled, qint64(big.size()));
    }
    // Time for a late callback or a reading still pending to show itself before the flags are
    // checked.
    QTest::qWait(100);
    QTRY_COMPARE(AnswerReading::pending(), 0);
    QCOMPARE(server_->cutOff, stopped ? 1 : 0);
    QVERIFY2(!heard, "neither the continuation nor the last word runs once the context is gone");
    // Leaving is not a failure: no notice, no error line. The spinner is whoever's is on screen now.
    QVERIFY(notices_->errors.isEmpty());
    QVERIFY(logLines().filter("onError").isEmpty());
    QVERIFY(loadingController()->isLoading());
}

void InterceptorTest::logNeverHoldsSecrets()
{
    // What the answers hold does not matter here: the checks below look at the requests and their
    // log lines.
    server_->answerAlways(200, fixtures::envelope(fixtures::raw));
    QObject context;
    const RestClient rest = RestClient::current();
    rest.signIn(QJsonObject{{"username", "ali"}, {"password", "pw-one"}}).then(&context, [](const auto&) {});
    rest.userStore(QJsonObject{{"userName", "ali"}, {"password", "pw-two"}, {"passwordConfirm", "pw-two"}})
        .then(&context, [](const auto&) {});
    rest.userPasswordUpdate("u-1", QJsonObject{{"password", "pw-three"}, {"newPassword", "pw-four"}})
        .then(&context, [](const auto&) {});
    rest.barcodePrint(QJsonObject{{"name", "PRODUCT-DB-SECRET"}, {"copy", 1}}).then(&context, [](const auto&) {});
    // A form's log line names its fields without their values, so the product's name must be
    // missing while name_uz and price are there.
    rest.productStore(FormBody{{{"name_uz", "Maxfiy nom"}, {"price", 5}}, {}}).then(&context, [](const auto&) {});
    settle(*server_, 5);

    const QStringList requests = logLines().filter("REQUEST >>>> ");
    QCOMPARE(requests.size(), 5);
    const QString log = logLines().join('\n');
    // One secret for each way in: the header, the passwords of three calls, the print request and
    // a form value. On a failure the message is the one that leaked.
    for (const char* secret : {"TOKEN-123", "pw-one", "pw-two", "pw-three", "pw-four", "PRODUCT-DB-SECRET", "Maxfiy"}) {
        QVERIFY2(!log.contains(QLatin1String(secret)), secret);
    }
    QVERIFY(!log.contains("Authorization", Qt::CaseInsensitive));
    QVERIFY(requests[0].contains("/auth/api/v1/auth/login?domain=shop&lang=all"));
    // The body is still logged, with the user name in it; the password alone is left out.
    QVERIFY(requests[0].contains(R"("username":"ali")"));
    QVERIFY(requests[0].contains("device-id"));
    QVERIFY(requests[4].contains("form fields: name_uz, price"));
    // The server still got what the log leaves out.
    QVERIFY(server_->requests[0].body.contains("pw-one"));
    QCOMPARE(server_->requests[0].headers.value("authorization"), QByteArray("bearer TOKEN-123"));
}

void InterceptorTest::sequenceRunsTopToBottomAndStopsOnAbandon()
{
    // Only the role call fails. Every other request gets a list with one branch, which the first
    // handler records as "branches 1".
    server_->answerWith([](const RecordedRequest& request) {
        if (request.target.contains("/role")) {
            return RecordingServer::Answer{500, R"({"success":false,"message":"roles are down"})"};
        }
        return RecordingServer::Answer{200, fixtures::envelope(fixtures::list(fixtures::filial))};
    });
    QStringList steps;
    QObject context;
    // The last word is set before any step here and after them in the sequences below; it runs
    // last either way.
    Sequence(&context)
        .finally([&steps] { steps << "last word"; })
        .run([&steps] { steps << "start"; })
        .call([] { return RestClient::current().filialList(); },
              [&steps](const ResponseData<QList<Filial>>& r) { steps << QString("branches %1").arg(r.data->size()); })
        .wait(1)
        .call([] { return RestClient::current().roleList(); }, [&steps](const auto&) { steps << "roles"; })
        .run([&steps] { steps << "never"; })
        .start();
    // Two requests, one for the branches and one for the roles. The failed role call skips its own
    // handler and the step after it.
    settle(*server_, 2);
    QCOMPARE(steps, (QStringList{"start", "branches 1", "last word"}));
    QCOMPARE(notices_->errors, QStringList{"roles are down"});

    // A handler that says no stops the sequence as well.
    steps.clear();
    Sequence(&context)
        .call([] { return RestClient::current().filialList(); }, [](const auto&) { return false; })
        .run([&steps] { steps << "never"; })
        .finally([&steps] { steps << "last word"; })
        .start();
    // The counts go on from the first sequence, so this one's single call makes three.
    settle(*server_, 3);
    QCOMPARE(steps, QStringList{"last word"});

    // A local step that says no, or the end of the steps: the last word once, last.
    steps.clear();
    // This sequence sends nothing and ends without waiting for an answer, so its last word comes
    // ahead of everything from the next one, and the count below grows only by one.
    Sequence(&context).run([] { return false; }).finally([&steps] { steps << "last word"; }).start();
    Sequence(&context)
        .call([] { return RestClient::current().filialList(); }, [&steps](const auto&) { steps << "branches"; })
        .run([&steps] { steps << "done"; })
        .finally([&steps] { steps << "last word"; })
        .start();
    settle(*server_, 4);
    QCOMPARE(steps, (QStringList{"last word", "branches", "done", "last word"}));

    // And so does the end of its context, which silences the last word too.
    steps.clear();
    auto* owner = new QObject;
    Sequence(owner)
        .call([] { return RestClient::current().filialList(); }, [&steps](const auto&) { steps << "branches"; })
        .run([&steps] { steps << "never"; })
        .finally([&steps] { steps << "last word"; })
        .start();
    // The owner goes before the event loop has run, so the call cannot have been answered.
    delete owner;
    // A fixed wait, since the stopped request may never reach the server and there is no count to
    // wait for.
    QTest::qWait(200);
    QVERIFY(steps.isEmpty());
}

void InterceptorTest::confirmationGoesThroughNotices()
{
    std::optional<bool> answer;
    QObject context;
    loadingController()->confirmation(&context, [&answer](std::optional<bool> yes) { answer = yes; });
    // No waiting is needed: the recording notices answer yes within the call itself.
    QCOMPARE(answer, std::optional<bool>(true));

    // Without a screen nobody can confirm: callers get none and do not go on.
    loadingController()->attachNotices(nullptr);
    // The answer still holds true from the first part, so a separate flag shows that the callback
    // ran and set it to none.
    bool called = false;
    loadingController()->confirmation(&context, [&called, &answer](std::optional<bool> yes) {
        called = true;
        answer = yes;
    });
    QTRY_VERIFY(called);
    QCOMPARE(answer, std::nullopt);
}

// Starts a core application without a GUI, which gives the event loop that the network calls and
// waits need.
QTEST_GUILESS_MAIN(InterceptorTest)
#include "interceptor_test.moc"
