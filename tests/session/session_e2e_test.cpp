// The session against the demo cloud, started by the test on free ports.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "utils/service_locator.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "repository/configure_client.h"
#include "features/setup/installation_controller.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/authentication/ui/login_card.h"
#include "features/authentication/ui/login_page.h"
#include "features/home/ui/home_page.h"
#include "repository/app_pref_storage_service.h"
#include "repository/rest_client.h"
#include "screen/router.h"
#include "utils/translations.h"

#include "screen/custom_drawer.h"
#include "screen/main_layout.h"
#include "screen/main_window.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

// Runs sign-in, refusals, session restore, the drawer by role and the 401 path over the real HTTP
// client against one demo cloud, started once for the whole class. A test registers its
// preferences first, because a stored session is read back from them, then builds either the
// controllers through session() or a whole MainApp. It then waits on controller or router state
// while events are processed. The service registry, globals() and the fake service's wait are
// process-wide, so cleanup() resets them after a run; without that, one run could pass on what
// another left behind.
class SessionE2eTest : public QObject {
    Q_OBJECT
private:
    DemoCloudProcess cloud;
    QTemporaryDir home;
    // Number of the current run, raised by init() before each test function and each data row, so
    // the four rows of refusals() get four different preference files.
    int run = 0;

    // The name stays the same within one run, which lets the second start in
    // signInRestoreAndSignOut() open the file that the first start wrote.
    QString prefsPath() const { return home.filePath(QStringLiteral("prefs-%1.ini").arg(run)); }

    // Loads the preferences completely before handing them over, so that whoever looks them up
    // finds stored values in place. Ownership passes to the registration and callers keep a plain
    // pointer. If the secret store stays silent for 20 seconds, a warning is logged and the
    // preferences are registered all the same, so the test fails later on a concrete check.
    AppPrefStorageService* registerPreferences()
    {
        auto preferences = std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(prefsPath(), QSettings::IniFormat),
            createSecretStore(QStringLiteral("Zentrova Dashboard e2e")));
        bool loaded = false;
        preferences->load([&] { loaded = true; });
        // The wait processes events, so a callback that comes later through the event loop is seen
        // as well as one made inside load().
        if (!QTest::qWaitFor([&] { return loaded; }, 20000)) {
            qWarning("secret store did not answer");
        }
        return InitialBinding::registerPreferences(std::move(preferences));
    }

    // The installation controller is looked up before the authentication controller and its result
    // is dropped, so that lookup can serve only through its effect. The returned controller may
    // still be restoring a session, so callers wait for settled() before they check its state.
    AuthenticationController* session()
    {
        InitialBinding::dependencies();
        services().find<InstallationController>();
        return services().find<AuthenticationController>();
    }

    // Any kind other than the two final ones counts as still starting. Checking the kind before
    // this holds could read a passing state.
    static bool settled(AuthenticationController* authentication)
    {
        const auto kind = authentication->state().kind;
        return kind == AuthenticationState::Kind::Authenticated || kind == AuthenticationState::Kind::UnAuthenticated;
    }

    // Signs in and gives the failure message, or the empty text on success.
    static QString signIn(AuthenticationController* authentication, const QString& user, const QString& password)
    {
        // Kept apart from the failure text, because an empty text means success and could not be
        // told from an answer that has not come yet.
        bool finished = false;
        QString failure;
        authentication->signIn(
            user, password, [&] { finished = true; },
            [&](const QString& message) {
                failure = message;
                finished = true;
            });
        if (!QTest::qWaitFor([&] { return finished; }, 30000)) {
            // A time-out must give some text, since the empty text would read as a successful
            // sign-in.
            return QStringLiteral("no answer");
        }
        return failure;
    }

private slots:
    // The cloud has to be running before its settings file is read, because the free ports are
    // known only then. The language is fixed so that both sides of a message comparison are
    // translated alike, and the short wait keeps the many sign-ins quick.
    void initTestCase()
    {
        Theme::apply(*qApp);
        QVERIFY2(cloud.start(), qPrintable(cloud.error()));
        setInstallationSettings(InstallationSettings::fromFile(cloud.settingsPath()));
        Languages::instance().setCurrent(QStringLiteral("ru"));
        FakeAuthenticationService::setWaitMilliseconds(50);
    }

    void init() { ++run; }

    // Runs after failed tests too. The wait is set back here because signInRestoreAndSignOut()
    // raises it to 2000 and never lowers it, whether it passes or stops early.
    void cleanup()
    {
        services().clear();
        globals() = Globals{};
        FakeAuthenticationService::setWaitMilliseconds(50);
    }

    // Plays two program starts in one process: the registry and the globals are emptied in between
    // while the preferences stay on disk.
    void signInRestoreAndSignOut()
    {
        registerPreferences();
        AuthenticationController* authentication = session();
        QTRY_VERIFY_WITH_TIMEOUT(settled(authentication), 30000);
        QCOMPARE(authentication->state().kind, AuthenticationState::Kind::UnAuthenticated);  // nothing stored

        // Long enough to be measured: the elapsed time below must reach 2000 ms even if the local
        // cloud answers in a few milliseconds.
        FakeAuthenticationService::setWaitMilliseconds(2000);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(signIn(authentication, QStringLiteral("owner"), QStringLiteral("owner123")), QString());
        QVERIFY(clock.elapsed() >= 2000);
        QCOMPARE(authentication->state().kind, AuthenticationState::Kind::Authenticated);
        QCOMPARE(authentication->state().user->role->name, QStringLiteral("owner"));
        // Checked without waiting, so the lists and the current user must be filled before the
        // success callback runs.
        QVERIFY(!globals().filialList.isEmpty());
        QVERIFY(!globals().roleList.isEmpty());
        QVERIFY(globals().currentUser.has_value());
        auto* preferences = services().find<AppPrefStorageService>();
        QVERIFY(preferences->token().has_value());
        QCOMPARE(preferences->userId(), std::optional<QString>(authentication->state().user->uuid));

        // A new start restores the stored session.
        services().clear();
        // Without this reset the branch list from the first sign-in would still be there, and the
        // check after the restore would prove nothing.
        globals() = Globals{};
        registerPreferences();
        AuthenticationController* restored = session();
        QTRY_VERIFY_WITH_TIMEOUT(settled(restored), 30000);
        QCOMPARE(restored->state().kind, AuthenticationState::Kind::Authenticated);
        QVERIFY(!globals().filialList.isEmpty());

        // Signing out takes effect within the call: state and stored token are checked right after
        // it, with no wait.
        restored->signOut();
        QCOMPARE(restored->state().kind, AuthenticationState::Kind::UnAuthenticated);
        QVERIFY(!services().find<AppPrefStorageService>()->token().has_value());
    }

    // The message column holds translation keys. An unknown user gets the same message as a wrong
    // password, while the last two rows are turned away for their role.
    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong password") << "owner" << "nope-nope" << "wrong username or password";
        QTest::newRow("unknown user") << "nobody" << "whatever" << "wrong username or password";
        QTest::newRow("cashier") << "cashier1" << "cashier123" << "user role wrong";
        QTest::newRow("purchaser") << "purchaser" << "purchaser123" << "user role wrong";
    }

    // Waits for the start to settle first, so that the restore cannot change the state during the
    // sign-in. After the refusal neither token, user id nor current user may remain, which matters
    // most for the role rows, where the refusal is not about the password.
    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        AppPrefStorageService* preferences = registerPreferences();
        AuthenticationController* authentication = session();
        QTRY_VERIFY_WITH_TIMEOUT(settled(authentication), 30000);
        QCOMPARE(signIn(authentication, user, password), i18n::tr(message));
        QCOMPARE(authentication->state().kind, AuthenticationState::Kind::UnAuthenticated);
        QVERIFY(!preferences->token().has_value());
        QVERIFY(!preferences->userId().has_value());
        QVERIFY(!globals().currentUser.has_value());
    }

    // The lists are samples, not the full drawer: a route in neither list is not checked.
    void signInThroughTheCardAndTheDrawerOfEachRole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // The demo cloud's default company is a café: the drawer reads the café rows with the store rows.
        QTest::newRow("owner") << "owner" << "owner123"
                               << QStringList{"/users", "/stuffs", "/menu", "/settings", "/clients", "/libra_settings"}
                               << QStringList{"/services"};
        QTest::newRow("warehouse manager") << "manager" << "manager123"
                                           << QStringList{"/products", "/stuff_income", "/clients", "/settings"}
                                           << QStringList{"/users", "/services", "/menu"};
    }

    // Takes one login page through a password that is too short, a wrong one and the right one,
    // then reads the drawer of the signed-in role.
    void signInThroughTheCardAndTheDrawerOfEachRole()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        registerPreferences();
        MainApp app;
        // With no transition time, page changes need not be waited out before the current page is
        // read.
        app.router()->setTransitionMilliseconds(0);
        app.show();
        // Pictures for a person to look at (scripts/screenshots), taken on the owner's run.
        const bool pictures = user == QLatin1String("owner");
        // Does nothing unless the environment variable names a folder, so normal runs write no
        // pictures.
        auto picture = [&app](const QString& name) {
            const QString folder = qEnvironmentVariable("ZENTROVA_SCREENSHOTS");
            if (!folder.isEmpty()) {
                app.window()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
            }
        };

        QVERIFY(QTest::qWaitForWindowExposed(app.window()));
        LoginPage* login = nullptr;
        // The assignment sits inside the condition so that the search is repeated until the page
        // exists.
        QTRY_VERIFY_WITH_TIMEOUT((login = app.window()->findChild<LoginPage*>()) != nullptr, 30000);
        QTest::qWait(2400);  // the card's entrance
        auto* userField = login->findChild<QLineEdit*>(QStringLiteral("loginUser"));
        auto* passwordField = login->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
        auto* submit = login->findChild<QPushButton*>(QStringLiteral("loginSubmit"));
        if (pictures) {
            picture(QStringLiteral("signin-card"));
        }

        // Too short a password never leaves the card.
        QTest::keyClicks(userField, user);
        QTest::keyClicks(passwordField, QStringLiteral("ab"));
        QTest::mouseClick(submit, Qt::LeftButton);
        QVERIFY(!login->card()->isWaiting());
        if (pictures) {
            picture(QStringLiteral("signin-short-password"));
        }
        // Typing appends to the field, so without clearing it the next try would send
        // "abwrong-password".
        passwordField->clear();
        QTest::keyClicks(passwordField, QStringLiteral("wrong-password"));
        QTest::mouseClick(submit, Qt::LeftButton);
        auto* error = login->findChild<QLabel*>(QStringLiteral("loginError"));
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), 30000);
        QCOMPARE(error->text(), i18n::tr("wrong username or password"));
        if (pictures) {
            picture(QStringLiteral("signin-failed"));
        }

        passwordField->clear();
        QTest::keyClicks(passwordField, password);
        // Submits with the Return key, so both ways of sending the form are covered.
        QTest::keyClick(passwordField, Qt::Key_Return);
        MainLayout* layout = nullptr;
        // The cast gives null while another page is current, so this waits for the sign-in and the
        // page change together.
        QTRY_VERIFY_WITH_TIMEOUT((layout = qobject_cast<MainLayout*>(app.router()->currentPage())) != nullptr, 30000);
        QCOMPARE(app.router()->currentRoute(), QStringLiteral("/"));
        layout->openDrawer();
        // Collects the routes of the drawer buttons that exist, whether visible or not, and reads
        // them afresh on each call.
        auto routesShown = [layout] {
            QStringList routes;
            for (auto* item : layout->findChild<CustomDrawer*>()->findChildren<QPushButton*>(QStringLiteral("drawerItem"))) {
                routes << item->property("route").toString();
            }
            return routes;
        };
        for (const QString& route : shown) {
            QVERIFY2(routesShown().contains(route), qPrintable(route));
        }
        for (const QString& route : hidden) {
            QVERIFY2(!routesShown().contains(route), qPrintable(route));
        }
        QTest::qWait(300);
        picture(QStringLiteral("home-drawer-") + user);
        // The back action closes the drawer only.
        layout->backAction();
        QVERIFY(!layout->isDrawerOpen());
        QCOMPARE(app.router()->currentRoute(), QStringLiteral("/"));
        // Signing out also drops the stored token, so the run leaves no session behind.
        services().find<AuthenticationController>()->signOut();
    }

    void anyUnauthorizedAnswerReturnsToTheSignInPage()
    {
        registerPreferences();
        MainApp app;
        auto* router = app.router();
        router->setTransitionMilliseconds(0);
        app.show();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LoginPage*>(router->currentPage()) || router->currentPage()->findChild<LoginPage*>(), 30000);
        auto* authentication = services().find<AuthenticationController>();
        QCOMPARE(signIn(authentication, QStringLiteral("manager"), QStringLiteral("manager123")), QString());
        // Replaces the whole stack, so the return to the sign-in page is tested with no root page
        // beneath to fall back on.
        router->offAll(QStringLiteral("/products"));
        QVERIFY(!router->rootInStack());

        // The server forgets the token: the next call of any service gets 401.
        configureClient(QStringLiteral("expired-or-unknown-token"));
        // The continuation must not run after a 401; if it does, the failure is recorded there.
        // The caller does nothing about the 401 itself, so the route change below has to come from
        // the shared handling.
        RestClient::current().measurementList().then(this, [](const auto&) { QFAIL("an unauthorised call went on"); });
        QTRY_COMPARE_WITH_TIMEOUT(router->currentRoute(), QStringLiteral("/login"), 30000);
        QCOMPARE(authentication->state().kind, AuthenticationState::Kind::UnAuthenticated);
    }
};

// Creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(SessionE2eTest)
#include "session_e2e_test.moc"
