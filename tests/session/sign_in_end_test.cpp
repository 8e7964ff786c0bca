// However the sign-in request ends, the card is given back: a server message, a 401, no network
// and a time-out end the call in the HTTP client, and the page still hears that it is over.
#include "fixtures.h"
#include "recording_server.h"

#include "utils/service_locator.h"
#include "repository/http/http_client.h"
#include "constants/installation_settings.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/authentication/ui/login_card.h"
#include "features/authentication/ui/login_page.h"
#include "features/loading/loading_controller.h"
#include "repository/app_pref_storage_service.h"
#include "utils/translations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers inside the call, so no test has to wait for it. A read succeeds with no value, as in a
// store that holds nothing, and a write reports success but keeps nothing.
class NoSecrets : public SecretStore {
public:
    void read(const QString&, ReadDone done) override { done(ReadResult{true, std::nullopt, {}}); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};

// The token is pasted in as raw JSON, so the caller passes a complete literal: a quoted empty
// string gives an empty token, and null gives none.
QByteArray signInAnswer(const QByteArray& token)
{
    const QByteArray user = R"({"uuid":"u-1","userName":"ali","firstName":"Ali","surname":"Valiev","company":)" +
                            fixtures::company + R"(,"role":)" + fixtures::role + "}";
    return R"({"success":true,"data":{"token":)" + token + R"(,"user":)" + user + "}}";
}

} // namespace

// Drives the real login page and controller against a recording server, one data row for each way
// a request can end. All rows share the same checks: the card stops waiting, its fields open
// again, nobody is signed in, and the message appears in the expected place or nowhere.
class SignInEndTest : public QObject {
    Q_OBJECT
private slots:
    // No added wait, so a row takes only as long as its request and the limits set in the test.
    void initTestCase() { FakeAuthenticationService::setWaitMilliseconds(0); }

    // The notices object is local to the test and already gone when this runs, so the controller
    // must let go of its pointer before the next row.
    void cleanup()
    {
        loadingController()->attachNotices(nullptr);
        resetServerState();
    }

    // A row expects a card message, a notice or neither, but never both. Status 0 is filler for
    // the rows in which no HTTP status arrives.
    void cardIsGivenBack_data()
    {
        QTest::addColumn<QString>("how");       // "answer", "silent" (time-out) or "closed" (no network)
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("cardMessage"); // shown in the card; empty: none
        QTest::addColumn<QString>("notice");      // shown as an error notice; empty: none

        QTest::newRow("server message") << "answer" << 500 << QByteArray(R"({"success":false,"message":"Busy"})")
                                        << QString() << "Busy";
        // Each error text is followed by a space and a line break in the notice, so "Required"
        // becomes "Required \r\n".
        QTest::newRow("validation errors") << "answer" << 422
                                           << QByteArray(R"({"errors":{"username":["Required"]}})") << QString()
                                           << "Required \r\n";
        QTest::newRow("unauthorised") << "answer" << 401 << QByteArray() << QString() << QString();
        QTest::newRow("server error without a message") << "answer" << 500 << QByteArray() << QString() << QString();
        QTest::newRow("time-out") << "silent" << 0 << QByteArray() << QString() << QString();
        QTest::newRow("no network") << "closed" << 0 << QByteArray() << QString() << QString();
        // A refusal with status 200 belongs in the card, unlike the server messages above, which
        // become notices.
        QTest::newRow("refused") << "answer" << 200 << QByteArray(R"({"success":false})")
                                 << i18n::tr("wrong username or password") << QString();
        // An answer that reports success but brings no usable token is treated like a wrong
        // password, both for the empty token here and for null in the next row.
        QTest::newRow("accepted with an empty token") << "answer" << 200 << signInAnswer(R"("")")
                                                      << i18n::tr("wrong username or password") << QString();
        QTest::newRow("accepted without a token") << "answer" << 200 << signInAnswer("null")
                                                  << i18n::tr("wrong username or password") << QString();
    }

    void cardIsGivenBack()
    {
        QFETCH(QString, how);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, cardMessage);
        QFETCH(QString, notice);

        RecordingServer server;
        pointServicesAt(server, std::nullopt);
        // The last field tells the server to stay silent, which leaves the client's own time limit
        // to end the call.
        server.answerWith([&](const RecordedRequest&) { return RecordingServer::Answer{status, body, how == "silent"}; });
        // Finds a port where nobody listens: the system picks a free one, its number is read while
        // the probe still listens, and closing it makes connections fail. Only the authentication
        // address is moved there.
        if (how == QLatin1String("closed")) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            const quint16 port = probe.serverPort();
            probe.close();
            InstallationSettings settings = installationSettings();
            settings.auth = QStringLiteral("http://127.0.0.1:%1").arg(port);
            setInstallationSettings(settings);
        }
        // The limits have to end the silent row well within the ten seconds allowed below.
        sharedHttpClient()->setLimits(2000, 300);
        RecordingNotices notices;
        loadingController()->attachNotices(&notices);

        QTemporaryDir home;
        auto* preferences = services().put(std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(home.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            std::make_unique<NoSecrets>()));
        // The service keeps to the preferences and the controller to the service by reference, so
        // they are created in this order.
        auto* service = services().put(std::make_unique<FakeAuthenticationService>(*preferences));
        services().put<SessionPort>(std::make_unique<AuthenticationSessionPort>());
        auto* authentication = services().put(std::make_unique<AuthenticationController>(*service));
        QCOMPARE(authentication->state().kind, AuthenticationState::Kind::UnAuthenticated);

        {
            // The page has a block of its own so that it is destroyed before the notices, the
            // folder and the server.
            LoginPage page;
            page.show();
            auto* user = page.findChild<QLineEdit*>(QStringLiteral("loginUser"));
            auto* password = page.findChild<QLineEdit*>(QStringLiteral("loginPassword"));
            auto* submit = page.findChild<QPushButton*>(QStringLiteral("loginSubmit"));
            auto* error = page.findChild<QLabel*>(QStringLiteral("loginError"));
            QTest::keyClicks(user, QStringLiteral("ali"));
            QTest::keyClicks(password, QStringLiteral("secret"));
            submit->click();
            // Read straight after the click, so the card must lock itself before any answer can
            // arrive.
            QVERIFY(page.card()->isWaiting());
            QVERIFY(user->isReadOnly());

            QTRY_VERIFY_WITH_TIMEOUT(!page.card()->isWaiting(), 10000);
            QVERIFY(!user->isReadOnly());
            QVERIFY(!password->isReadOnly());
            QVERIFY(submit->isEnabled());
            // isVisibleTo() asks whether the label itself is hidden, so the result does not depend
            // on the window being on screen.
            QCOMPARE(error->isVisibleTo(&page), !cardMessage.isEmpty());
            QCOMPARE(error->text(), cardMessage);
            QCOMPARE(notices.errors, notice.isEmpty() ? QStringList() : QStringList{notice});
            QVERIFY(!loadingController()->isLoading());
            QCOMPARE(authentication->state().kind, AuthenticationState::Kind::UnAuthenticated);
            QVERIFY(!preferences->token().has_value());

            // The card takes a new try.
            submit->click();
            QVERIFY(page.card()->isWaiting());
            // The second request is waited out too, so none is still running when the page goes
            // away.
            QTRY_VERIFY_WITH_TIMEOUT(!page.card()->isWaiting(), 10000);
        }
    }
};

// The login page is a widget, so a full QApplication is needed.
QTEST_MAIN(SignInEndTest)
#include "sign_in_end_test.moc"
