/*
 * Checks what decides the first screen and where its inputs come from. One table drives
 * decideStartScreen() through combinations of installation state, session and app type. Others
 * write small INI files and read them back through InstallationSettings, covering defaults, size
 * limits and the refusal of plain http addresses. The last test runs InstallationController over
 * real preferences, where stored values win over the settings file.
 */
#include "binding/start_decision.h"
#include "config/globals.h"
#include "features/setup/installation_controller.h"
#include "constants/installation_settings.h"
#include "repository/app_pref_storage_service.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Stands in for the secret store so that no session service is needed. A read succeeds with no
// value, and writes and removals report success but keep nothing. Each answer comes before the
// call returns, so no event loop has to run.
class NoSecrets : public SecretStore {
public:
    void read(const QString&, ReadDone done) override { done(ReadResult{true, std::nullopt, {}}); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};

using Install = InstallationController::State;

}  // namespace

// Lets the enums travel as table columns, which QtTest keeps in QVariant.
Q_DECLARE_METATYPE(Install)
Q_DECLARE_METATYPE(SessionKind)
Q_DECLARE_METATYPE(StartScreen)

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void decision_data()
    {
        QTest::addColumn<Install>("installation");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<SessionKind>("session");
        QTest::addColumn<QString>("appType");
        QTest::addColumn<StartScreen>("expected");
        const auto A = SessionKind::Authenticated;
        // An installation still loading outranks everything else, even a signed-in session with a
        // known app type.
        QTest::newRow("installation loading") << Install::Loading << true << A << "cafe" << StartScreen::Splash;
        // The missing company is checked before the session, so a signed-out user gets Setup here
        // and not Login.
        QTest::newRow("no company yet") << Install::Loaded << false << SessionKind::UnAuthenticated << "" << StartScreen::Setup;
        QTest::newRow("initial session") << Install::Loaded << true << SessionKind::Initial << "cafe" << StartScreen::Splash;
        QTest::newRow("restoring") << Install::Loaded << true << SessionKind::Loading << "store" << StartScreen::Splash;
        QTest::newRow("signed out") << Install::Loaded << true << SessionKind::UnAuthenticated << "cafe" << StartScreen::Login;
        QTest::newRow("cafe") << Install::Loaded << true << A << "cafe" << StartScreen::Home;
        QTest::newRow("store") << Install::Loaded << true << A << "store" << StartScreen::Home;
        QTest::newRow("stamotology") << Install::Loaded << true << A << "stamotology" << StartScreen::Home;
        // A type that is known but has the Empty screen, unlike an unknown one, which stays on
        // Splash.
        QTest::newRow("pharmacy") << Install::Loaded << true << A << "pharmacy" << StartScreen::Empty;
        QTest::newRow("unknown type") << Install::Loaded << true << A << "garage" << StartScreen::Splash;
        // App types are compared exactly: "Cafe" is treated as unknown.
        QTest::newRow("case matters") << Install::Loaded << true << A << "Cafe" << StartScreen::Splash;
    }

    void decision()
    {
        QFETCH(Install, installation);
        QFETCH(bool, configured);
        QFETCH(SessionKind, session);
        QFETCH(QString, appType);
        QFETCH(StartScreen, expected);
        QCOMPARE(decideStartScreen(installation, configured, session, std::optional<QString>(appType)), expected);
    }

    void settingsFileIsReadWithDefaults()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zentrova.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The auth line has blanks around the equals sign and at its end, which must not get into
        // the value. The agent address and app_role are left out on purpose of the checks below.
        file.write("[services]\n"
                   "warehouse=https://127.0.0.1:41001\n"
                   "auth = https://127.0.0.1:41003 \n"
                   "productdb_token=abc\n"
                   "ca_certificates=certs/ca.pem\n"
                   "[installation]\n"
                   "domain=demo-cafe\n"
                   "app_type=cafe\n");
        // Closing flushes the buffered text; fromFile() opens the file for itself and would
        // otherwise miss it.
        file.close();
        const InstallationSettings settings = InstallationSettings::fromFile(path);
        QCOMPARE(settings.warehouse, QStringLiteral("https://127.0.0.1:41001"));
        QCOMPARE(settings.auth, QStringLiteral("https://127.0.0.1:41003"));
        // Not in the file, so this is the built-in default.
        QCOMPARE(settings.agent, QStringLiteral("http://127.0.0.1:8123"));
        QCOMPARE(settings.productDbToken, QStringLiteral("abc"));
        // A relative certificate path is taken from the folder of the settings file, not from the
        // working directory.
        QCOMPARE(settings.caCertificates, dir.filePath(QStringLiteral("certs/ca.pem")));
        QCOMPARE(settings.domain, QStringLiteral("demo-cafe"));
        QCOMPARE(settings.appType, QStringLiteral("cafe"));
        QVERIFY(settings.appRole.isEmpty());

        // The environment variable takes over the default path. It belongs to the whole process,
        // so it is unset again before other tests run.
        qputenv("ZENTROVA_SETTINGS", path.toUtf8());
        QCOMPARE(InstallationSettings::defaultPath(), path);
        qunsetenv("ZENTROVA_SETTINGS");

        // An empty sourcePath is how a caller can tell that no file was read.
        QVERIFY(InstallationSettings::fromFile(dir.filePath(QStringLiteral("missing.ini"))).sourcePath.isEmpty());
    }

    void sizeCapsAreRead_data()
    {
        QTest::addColumn<QByteArray>("limits"); // the [limits] section's lines
        QTest::addColumn<qint64>("answerMb");
        QTest::addColumn<qint64>("pictureMb");
        // The defaults are 256 MB for an answer and 10 MB for a picture; a row that sets one limit
        // expects the other to keep its default.
        QTest::newRow("not set: the defaults") << QByteArray() << qint64(256) << qint64(10);
        QTest::newRow("both set") << QByteArray("answer_mb=64\npicture_mb=2\n") << qint64(64) << qint64(2);
        // The value ends at the semicolon, so this reads as 512.
        QTest::newRow("with a comment after the value") << QByteArray("answer_mb = 512 ; big shop\n") << qint64(512)
                                                        << qint64(10);
        // Zero does not mean unlimited: like a negative number or a word, it falls back to the
        // default.
        QTest::newRow("zero: the default") << QByteArray("answer_mb=0\n") << qint64(256) << qint64(10);
        QTest::newRow("negative: the default") << QByteArray("picture_mb=-5\n") << qint64(256) << qint64(10);
        QTest::newRow("not a number: the default") << QByteArray("answer_mb=lots\n") << qint64(256) << qint64(10);
    }

    void sizeCapsAreRead()
    {
        QFETCH(QByteArray, limits);
        QFETCH(qint64, answerMb);
        QFETCH(qint64, pictureMb);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zentrova.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[services]\nwarehouse=https://127.0.0.1:41001\n[limits]\n" + limits);
        file.close();
        const InstallationSettings settings = InstallationSettings::fromFile(path);
        // The file counts in megabytes and the settings in bytes: 64 becomes 64 * 1024 * 1024 =
        // 67108864.
        QCOMPARE(settings.answerLimitBytes, answerMb * 1024 * 1024);
        QCOMPARE(settings.pictureLimitBytes, pictureMb * 1024 * 1024);
    }

    void plainHttpAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("refused");
        QTest::newRow("https service") << "warehouse" << "https://wh.example" << false;
        QTest::newRow("http service") << "warehouse" << "http://wh.example" << true;
        // The scheme is matched without regard to case.
        QTest::newRow("http in capitals") << "order" << "HTTP://ord.example:8080" << true;
        // A private network address is not loopback, so plain http is refused there too.
        QTest::newRow("http auth on a LAN address") << "auth" << "http://192.168.1.20:9000" << true;
        QTest::newRow("http crm") << "crm" << "http://crm.example" << true;
        QTest::newRow("http queue") << "queue" << "http://queue.example" << true;
        QTest::newRow("http loopback") << "warehouse" << "http://127.0.0.1:41001" << false;
        // The whole 127.x.x.x range counts as loopback, not just 127.0.0.1.
        QTest::newRow("http loopback range") << "queue" << "http://127.0.0.2:41001" << false;
        QTest::newRow("http localhost") << "crm" << "http://localhost:8000" << false;
        QTest::newRow("http IPv6 loopback") << "auth" << "http://[::1]:9000" << false;
        QTest::newRow("agent on loopback") << "agent" << "http://127.0.0.1:8123" << false;
        QTest::newRow("agent elsewhere") << "agent" << "http://192.168.1.5:8123" << true;
        // The host has to be judged as a whole; a test of its first characters would let this name
        // through.
        QTest::newRow("a name that begins like loopback") << "auth" << "http://127.0.0.1.example" << true;
        // An address that is not set gives nothing to refuse.
        QTest::newRow("not set") << "order" << "" << false;
    }

    void plainHttpAddressesAreRefused()
    {
        QFETCH(QString, key);
        QFETCH(QString, address);
        QFETCH(bool, refused);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zentrova.ini"));
        QSettings ini(path, QSettings::IniFormat);
        // Each service starts with an https address, so a refusal can come only from the one
        // setting the row overwrites below.
        for (const char* service : {"warehouse", "order", "auth", "crm", "queue"}) {
            ini.setValue(QStringLiteral("services/") + QLatin1String(service), QStringLiteral("https://svc.example"));
        }
        ini.setValue(QStringLiteral("services/") + key, address);
        // Writes the values out now, because fromFile() reads the file while this QSettings object
        // is still alive.
        ini.sync();
        const std::optional<QString> refusal = InstallationSettings::fromFile(path).plainHttpRefusal();
        QCOMPARE(refusal.has_value(), refused);
        if (refusal) {
            // The message names the setting, the file and the address.
            QVERIFY2(refusal->contains(QLatin1Char('"') + key + QLatin1Char('"')), qPrintable(*refusal));
            QVERIFY2(refusal->contains(path), qPrintable(*refusal));
            QVERIFY2(refusal->contains(address), qPrintable(*refusal));
        }
    }

    void installationSeedsOnlyWhatThePreferencesLack()
    {
        QTemporaryDir dir;
        AppPrefStorageService preferences(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            std::make_unique<NoSecrets>());
        // Stored before the controller exists, and different from the "cafe" in the settings, so
        // the check below shows which of the two wins.
        preferences.setAppType(QStringLiteral("store"));
        InstallationSettings settings;
        settings.domain = QStringLiteral("demo-cafe");
        settings.appType = QStringLiteral("cafe");
        settings.appRole = QStringLiteral("back-office");

        InstallationController controller(preferences, settings);
        // Construction alone loads nothing; the state changes in onInit(), which is done when it
        // returns.
        QCOMPARE(controller.state(), Install::Loading);
        controller.onInit();
        QCOMPARE(controller.state(), Install::Loaded);
        QCOMPARE(controller.domain(), std::optional<QString>(QStringLiteral("demo-cafe")));
        QCOMPARE(controller.appType(), std::optional<QString>(QStringLiteral("store")));  // kept
        QCOMPARE(controller.appRole(), std::optional<QString>(QStringLiteral("back-office")));
        // The domain is also published in the process-wide globals.
        QCOMPARE(globals().domain, std::optional<QString>(QStringLiteral("demo-cafe")));
        QVERIFY(controller.isConfigured());
        // The seeded domain is written back to the preferences, so it no longer depends on the
        // settings file.
        QCOMPARE(preferences.domain(), std::optional<QString>(QStringLiteral("demo-cafe")));

        // With empty settings the controller still finds the app type, now from the preferences
        // alone.
        InstallationController empty(preferences, InstallationSettings{});
        empty.onInit();
        QCOMPARE(empty.appType(), std::optional<QString>(QStringLiteral("store")));

        AppPrefStorageService blank(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("blank.ini")), QSettings::IniFormat),
            std::make_unique<NoSecrets>());
        InstallationController unconfigured(blank, InstallationSettings{});
        unconfigured.onInit();
        QVERIFY(!unconfigured.isConfigured());
        // The blanks around the domain are trimmed before it is stored: " demo-store " is kept as
        // "demo-store".
        unconfigured.configure(QStringLiteral(" demo-store "), QStringLiteral("store"));
        QVERIFY(unconfigured.isConfigured());
        QCOMPARE(blank.domain(), std::optional<QString>(QStringLiteral("demo-store")));
    }
};

QTEST_GUILESS_MAIN(StartupTest)
#include "startup_test.moc"
