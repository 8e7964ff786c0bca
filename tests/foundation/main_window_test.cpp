/*
 * Opens the real main window and checks its first geometry, and that a slow secret store does not
 * hold it back. Each test sets the installation settings and registers preferences before it
 * builds MainApp, then shows the window and waits for it to be exposed. The service registry and
 * the globals are shared by the whole process, so the tests clear what they filled at the end.
 */
#include "binding/init_app.h"
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "utils/service_locator.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/splash/ui/splash_screen.h"
#include "repository/app_pref_storage_service.h"
#include "repository/box_store.h"
#include "screen/main_window.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
class NoSecrets : public SecretStore {
public:
    void read(const QString&, ReadDone done) override { done(ReadResult{true, std::nullopt, {}}); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};
// A secret store that answers only when the test says so, as a slow Secret Service would.
class SlowSecrets : public SecretStore {
public:
    // Holds the callback of the latest read until the test calls it; a second read would replace
    // the first.
    ReadDone pending;
    void read(const QString&, ReadDone done) override { pending = std::move(done); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowOpensFramelessCentredAtItsFirstSize()
    {
        QTemporaryDir dir;
        InstallationSettings settings;
        settings.domain = QStringLiteral("demo-cafe");
        settings.appType = QStringLiteral("cafe");
        setInstallationSettings(settings);
        InitialBinding::registerPreferences(std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            std::make_unique<NoSecrets>()));

        MainApp app;
        app.show();
        MainWindow* window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(1024, 768));
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // One pixel of slack covers integer halving: on a screen 1921 wide the centre is 960,
        // while a 1024 wide window placed at 448 has its centre at 959.
        QVERIFY(qAbs(window->frameGeometry().center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(window->frameGeometry().center().y() - available.center().y()) <= 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zentrova dashboard"));
        services().clear();
    }

    // The window shows while the secret store has not answered; the session restores the stored
    // token once it has.
    void windowDoesNotWaitForTheSecretStore()
    {
        QTemporaryDir dir;
        InstallationSettings settings;
        settings.domain = QStringLiteral("demo-cafe");
        settings.appType = QStringLiteral("cafe");
        setInstallationSettings(settings);
        FakeAuthenticationService::setWaitMilliseconds(60000); // nothing is sent in this test
        const QString prefsPath = dir.filePath(QStringLiteral("prefs.ini"));
        {
            QSettings stored(prefsPath, QSettings::IniFormat);
            // The inner scope destroys this QSettings, which writes the id to disk before the
            // preferences open the same file.
            stored.setValue(QStringLiteral("id"), QStringLiteral("u-1"));
        }
        auto secrets = std::make_unique<SlowSecrets>();
        // Ownership moves into the preferences below; this plain pointer still reaches the object,
        // but only while the preferences live.
        SlowSecrets* store = secrets.get();
        auto preferences = std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(prefsPath, QSettings::IniFormat), std::move(secrets));
        AppPrefStorageService* preferencesRef = preferences.get();
        BoxStore boxes(dir.filePath(QStringLiteral("boxes")));
        bool started = false;
        initApp(boxes, *preferencesRef, [&] {
            InitialBinding::registerPreferences(std::move(preferences));
            started = true;
        });
        // Checked straight after initApp returns, with the read still unanswered: the callback
        // must already have run while the preferences are still loading.
        QVERIFY(started);
        QVERIFY(preferencesRef->isLoading());

        MainApp app;
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(app.window()));
        QTRY_VERIFY(app.window()->findChild<SplashScreen*>() && app.window()->findChild<SplashScreen*>()->isVisible());
        // Lets the event loop run for a while, so a token set too early would be caught by the
        // next check.
        QTest::qWait(100);
        QVERIFY(!globals().token.has_value());

        QVERIFY(store->pending);
        // Plays the store's late answer. Loading must end within this call, while the token may
        // need further turns of the event loop, hence the retrying compare.
        store->pending(SecretStore::ReadResult{true, QStringLiteral("STORED-TOKEN"), {}});
        QVERIFY(!preferencesRef->isLoading());
        QTRY_COMPARE(globals().token, std::optional<QString>(QStringLiteral("STORED-TOKEN")));
        QVERIFY(app.window()->findChild<SplashScreen*>());
        services().clear();
        // Drops the restored token so that it does not stay in the process-wide state.
        globals() = Globals{};
    }
};

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
