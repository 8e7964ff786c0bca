/*
 * Brings the whole program up inside a test process, drives it and takes it down again. start goes
 * through a fixed order: demo cloud, installation settings, preferences, window, sign-in. Each
 * step builds on the one before, and a step that fails leaves its text in error_ and ends the
 * start. Waiting is done with qWaitFor, which keeps the event loop turning, so the program's own
 * callbacks run on this thread meanwhile. The helpers that touch the window or the router need
 * app_, which exists only between a start that got that far and stop.
 */
#include "signed_in_program.h"

#include "binding/initial_binding.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/loading/loading_controller.h"
#include "platform/secret_store.h"
#include "repository/app_pref_storage_service.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QWindow>

SignedInProgram::~SignedInProgram()
{
    // Runs before the members are destroyed, so cloud_ and home_ still exist while the program
    // signs out.
    stop();
}

bool SignedInProgram::start(const Options& options)
{
    QStandardPaths::setTestModeEnabled(true);
    Theme::apply(*qApp);
    if (!cloud_.start(options.cloudArguments)) {
        error_ = cloud_.error();
        return false;
    }
    // Read only now because the cloud names the file once it has started; the suite's changes go
    // into this copy before it is installed for the program.
    InstallationSettings settings = InstallationSettings::fromFile(cloud_.settingsPath());
    if (options.settings) {
        options.settings(settings);
    }
    setInstallationSettings(settings);
    Languages::instance().setCurrent(options.language);
    FakeAuthenticationService::setWaitMilliseconds(50);
    // The suites read the client's request log.
    QLoggingCategory::setFilterRules(QStringLiteral("zentrova.http.debug=true"));

    // The ini file lies in this object's own temporary folder, so preferences do not pass from one
    // run to the next.
    auto preferences = std::make_unique<AppPrefStorageService>(
        std::make_unique<QSettings>(home_.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
        createSecretStore(options.secretService));
    bool loaded = false;
    // Loading reports through a callback, and the preferences are registered only after it, so
    // MainApp is never built on half-loaded ones.
    preferences->load([&] { loaded = true; });
    if (!QTest::qWaitFor([&] { return loaded; }, 20000)) {
        error_ = QStringLiteral("the secret store did not answer");
        return false;
    }
    InitialBinding::registerPreferences(std::move(preferences));
    app_ = std::make_unique<MainApp>();
    app_->router()->setTransitionMilliseconds(0);
    app_->show();
    if (!QTest::qWaitForWindowExposed(app_->window())) {
        error_ = QStringLiteral("the window was not shown");
        return false;
    }
    auto* authentication = services().find<AuthenticationController>();
    // Signing in has to wait until the controller has settled on having no session.
    if (!QTest::qWaitFor(
            [&] { return authentication->state().kind == AuthenticationState::Kind::UnAuthenticated; }, 30000)) {
        error_ = QStringLiteral("the sign-in screen did not come");
        return false;
    }
    if (const QString failure = signIn(options.login, options.password); !failure.isEmpty()) {
        error_ = QStringLiteral("sign-in failed: ") + failure;
        return false;
    }
    globals().lang = options.language;
    return true;
}

QString SignedInProgram::signIn(const QString& login, const QString& password)
{
    auto* authentication = services().find<AuthenticationController>();
    bool finished = false;
    QString failure;
    // Both callbacks end the wait; only the second fills failure, so an empty text means success.
    authentication->signIn(
        login, password, [&] { finished = true; },
        [&](const QString& message) {
            failure = message;
            finished = true;
        });
    if (!QTest::qWaitFor([&] { return finished; }, 30000)) {
        return QStringLiteral("no answer");
    }
    return failure;
}

void SignedInProgram::stop()
{
    // Makes a second call harmless, as when a suite stops the program and the destructor then does
    // so again.
    if (!app_) {
        return;
    }
    // Sign-out needs the controller, so it comes before the window and then the services are
    // dropped.
    if (auto* authentication = services().find<AuthenticationController>()) {
        authentication->signOut();
    }
    app_.reset();
    services().clear();
    globals() = Globals{};
}

QString SignedInProgram::noticeText() const
{
    for (auto* label : window()->findChildren<QLabel*>(QStringLiteral("noticeText"))) {
        if (label->isVisible()) {
            return label->text();
        }
    }
    return {};
}

bool SignedInProgram::throughLoading(const std::function<void()>& action)
{
    bool shown = false;
    auto* loading = loadingController();
    // Connected before the action, and shown stays true once set, so an indicator that goes on and
    // off within the action still counts. Without shown the wait would end at once, before loading
    // had begun.
    const auto connection =
        QObject::connect(loading, &LoadingController::loadingChanged, [&](bool on) { shown = shown || on; });
    action();
    const bool settled = QTest::qWaitFor([&] { return shown && !loading->isLoading(); }, 30000);
    QObject::disconnect(connection);
    return settled;
}

void SignedInProgram::picture(const QString& name) const
{
    const QString folder = qEnvironmentVariable("ZENTROVA_SCREENSHOTS");
    if (folder.isEmpty()) {
        return;
    }
    // An earlier check's notice would cover the page.
    (void)QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 5000);
    QTest::qWait(300);
    window()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void SignedInProgram::scan(const QString& code, int gapMs, int enterAfterMs) const
{
    QWindow* handle = window()->windowHandle();
    for (const QChar digit : code) {
        QTest::qWait(gapMs);
        // The digit's value is added to Key_0, so '7' becomes Key_7; the code must hold digits
        // only.
        QTest::keyClick(handle, Qt::Key(Qt::Key_0 + digit.digitValue()));
    }
    QTest::qWait(enterAfterMs);
    QTest::keyClick(handle, Qt::Key_Return);
}

QJsonObject SignedInProgram::deviceAgentState() const
{
    QNetworkAccessManager network;
    QNetworkReply* reply =
        network.get(QNetworkRequest(QUrl(installationSettings().agent + QStringLiteral("/api/v1/devices"))));
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000);
    // An answer that is not JSON, or has no "data" object, comes out as an empty object.
    const QJsonObject state =
        QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
    delete reply;
    return state;
}
