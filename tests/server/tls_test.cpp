// The services' HTTPS is verified as usual; the installation's certificate authorities are the
// only thing added. A server signed by an authority the installation names is trusted; the same
// server without that authority is refused, and the refused call ends like any call without an
// answer: abandoned, nothing shown.
#include "fixtures.h"
#include "recording_server.h"

#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"

#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QTest>

// Runs one test function twice, once per row of its data function. The certificates are made a
// single time in initTestCase() and shared through dir_, so the two rows differ only in whether
// the client is given the authority.
class TlsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void trustComesFromTheInstallation_data();
    void trustComesFromTheInstallation();

private:
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }
    void openssl(const QStringList& arguments);

    QTemporaryDir dir_;
};

// Runs the tool inside dir_, so the bare file names in the arguments land where path() later looks
// for them. A false result from waitForFinished also covers a program that could not be started.
void TlsTest::openssl(const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir_.path());
    process.start(QStringLiteral("openssl"), arguments);
    QVERIFY2(process.waitForFinished(60000), "openssl did not finish");
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

void TlsTest::initTestCase()
{
    // A throw-away authority and a server certificate for 127.0.0.1 signed by it.
    openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
             "-subj", "/CN=Zentrova Test Authority"});
    // Has to follow the call above, because the signing step below needs the ca.pem and ca.key it
    // wrote. -nodes leaves the keys without a passphrase, so no prompt can block the run.
    openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
             "/CN=127.0.0.1"});
    // Names the loopback address as an IP subject alternative name, the entry host verification
    // matches when a client connects by address. Closing the file flushes it before openssl reads
    // it.
    QFile extensions(path("server.ext"));
    QVERIFY(extensions.open(QIODevice::WriteOnly));
    extensions.write("subjectAltName=IP:127.0.0.1\n");
    extensions.close();
    openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
             "server.pem", "-days", "2", "-extfile", "server.ext"});
}

void TlsTest::cleanup()
{
    resetServerState();
}

void TlsTest::trustComesFromTheInstallation_data()
{
    QTest::addColumn<bool>("withAuthority");
    QTest::newRow("authority named by the installation") << true;
    QTest::newRow("no extra authority: refused") << false;
}

void TlsTest::trustComesFromTheInstallation()
{
    QFETCH(bool, withAuthority);
    QFile certificate(path("server.pem"));
    QFile key(path("server.key"));
    QVERIFY(certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificate.readAll()));
    configuration.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
    // Concerns only the server's side of the handshake: it asks the client for no certificate. The
    // client's own check of server.pem is unaffected.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto* tls = new QSslServer;
    tls->setSslConfiguration(configuration);
    RecordingServer server(nullptr, tls, QStringLiteral("https"));
    QVERIFY(tls->isListening());

    pointServicesAt(server, QStringLiteral("TOKEN-123"), withAuthority ? path("ca.pem") : QString());
    server.answerAlways(200, fixtures::envelope(fixtures::list(fixtures::role)));
    // Loading is switched on by hand so that the refused row has something to wait for: its
    // continuation never runs, and isLoading() turning false is the sign that the call has ended.
    loadingController()->showLoading();
    bool reached = false;
    QObject context;
    RestClient::current().roleList().then(&context,
                                          [&reached](const auto& response) { reached = response.succeeded(); });

    if (withAuthority) {
        QTRY_VERIFY(reached);
        QCOMPARE(server.requests.size(), 1);
    } else {
        QTRY_VERIFY(!loadingController()->isLoading());
        // Keeps the event loop running a little longer, so a late continuation or request would
        // still show up before the two checks for absence.
        QTest::qWait(50);
        QVERIFY(!reached);
        QVERIFY(server.requests.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TlsTest)
#include "tls_test.moc"
