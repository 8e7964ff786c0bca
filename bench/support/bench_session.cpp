/*
 * Runs the real program inside a bench process and measures how long its event loop stalls. The
 * pieces are used in order: prepareBenchProcess, the application object, setUpBenchApplication,
 * then BenchSession::start, which brings up the demo cloud, points the settings at it, registers
 * in-memory secrets and signs in. Only after that do the globals hold the domain and token that
 * curlWarehouse needs. TimedApplication and LatenessProbe look at the same stalls from two sides:
 * one names the slowest event, the other sees how late a timer runs.
 */
#include "bench_session.h"

#include "binding/initial_binding.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "platform/heap_tuning.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "platform/secret_store.h"
#include "repository/app_pref_storage_service.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/service_locator.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

// The session token lives here for the run; the bench needs no system keyring.
class MemorySecretStore : public SecretStore {
public:
    // Each operation calls done before it returns, so a caller gets its answer without the event
    // loop turning.
    void read(const QString& key, ReadDone done) override { done({true, values_.value(key), {}}); }
    void write(const QString& key, const QString& value, WriteDone done) override
    {
        values_.insert(key, value);
        done(true, {});
    }
    void remove(const QString& key, WriteDone done) override
    {
        values_.remove(key);
        done(true, {});
    }

private:
    // A key that was never written yields an empty optional, which keeps it distinct from a stored
    // empty string.
    QHash<QString, std::optional<QString>> values_;
};

} // namespace

bool TimedApplication::notify(QObject* receiver, QEvent* event)
{
    // An event sent from inside a handler comes back through here; it goes untimed, and its time
    // counts towards the outermost event.
    if (!watching_ || depth_ > 0) {
        return QApplication::notify(receiver, event);
    }
    ++depth_;
    // Class and type are taken before delivery, because the handler may delete the receiver.
    const QByteArray receiverClass = receiver->metaObject()->className();
    const int type = event->type();
    QElapsedTimer clock;
    clock.start();
    const bool handled = QApplication::notify(receiver, event);
    const qint64 ms = clock.elapsed();
    --depth_;
    // Times are whole milliseconds, so if no event reaches 1 ms, slowest_ stays empty.
    if (ms > slowestMs_) {
        slowestMs_ = ms;
        slowest_ = receiverClass + " event " + QByteArray::number(type);
    }
    return handled;
}

void TimedApplication::watch(bool on)
{
    watching_ = on;
    // Switching off keeps the figures, so they can be read after the watch has ended.
    if (on) {
        slowestMs_ = 0;
        slowest_.clear();
    }
}

LatenessProbe::LatenessProbe()
{
    timer_.setInterval(10);
    timer_.setTimerType(Qt::PreciseTimer);
    // restart() gives the time since the last tick: a gap of 35 ms counts as 25 late, and early
    // ticks lose to the maximum. Only a tick records anything, so the loop must turn once after a
    // stall before stop().
    connect(&timer_, &QTimer::timeout, this, [this] { worstMs_ = std::max(worstMs_, clock_.restart() - 10); });
}

void LatenessProbe::start()
{
    worstMs_ = 0;
    clock_.start();
    timer_.start();
}

qint64 LatenessProbe::stop()
{
    timer_.stop();
    return worstMs_;
}

void prepareBenchProcess()
{
    keepFreedMemoryForLargeAnswers();
    // Qt picks its platform plugin while the application is constructed; set later, this would
    // have no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

int setUpBenchApplication(QApplication& application)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zentrova.http.debug=false\nqt.qpa.*=false"));
    Theme::apply(application);
    const QStringList arguments = application.arguments();
    const qsizetype products = arguments.indexOf(QStringLiteral("--products"));
    // A missing flag gives index -1 and the default; a flag without a number after it gives 0.
    return products > 0 ? arguments.value(products + 1).toInt() : 100000;
}

bool BenchSession::start(int products)
{
    std::printf("starting the demo cloud with %d more products...\n", products);
    std::fflush(stdout);
    if (!cloud_.start({QStringLiteral("--no-simulator"), QStringLiteral("--large-catalog"), QString::number(products)})) {
        std::printf("the demo cloud did not start: %s\n", qPrintable(cloud_.error()));
        return false;
    }
    setInstallationSettings(InstallationSettings::fromFile(cloud_.settingsPath()));
    auto preferences = std::make_unique<AppPrefStorageService>(
        std::make_unique<QSettings>(home_.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
        std::make_unique<MemorySecretStore>());
    bool loaded = false;
    preferences->load([&] { loaded = true; });
    (void)QTest::qWaitFor([&] { return loaded; }, 10000);
    InitialBinding::registerPreferences(std::move(preferences));
    FakeAuthenticationService::setWaitMilliseconds(0);
    app_ = std::make_unique<MainApp>();
    // Without transitions, page changes add no animation time to the measured figures.
    app_->router()->setTransitionMilliseconds(0);
    app_->show();
    auto* authentication = services().find<AuthenticationController>();
    (void)QTest::qWaitFor(
        [&] { return authentication->state().kind == AuthenticationState::Kind::UnAuthenticated; }, 30000);
    bool signedIn = false;
    // The failure callback does nothing, so a refused sign-in shows up as the timeout below.
    authentication->signIn(QStringLiteral("owner"), QStringLiteral("owner123"), [&] { signedIn = true; },
                           [](const QString&) {});
    if (!QTest::qWaitFor([&] { return signedIn; }, 30000)) {
        std::printf("the demo owner could not sign in\n");
        return false;
    }
    return true;
}

BenchSession::~BenchSession()
{
    // app_ is still null when the cloud did not start.
    if (!app_) {
        return;
    }
    // Signing out needs the services, so it precedes clear(). cloud_ is the first member and is
    // destroyed last, so it outlives the window and the services.
    services().find<AuthenticationController>()->signOut();
    // As the program ends: the window and the services before the application object.
    app_.reset();
    services().clear();
}

qint64 BenchSession::curlWarehouse(const QString& pathAndQuery, const QString& file)
{
    const InstallationSettings& settings = installationSettings();
    const QString url = settings.warehouse + QLatin1Char('/') + *globals().domain + pathAndQuery;
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    // With -f an HTTP error becomes a non-zero exit code, and -S still prints its reason despite
    // -s. The time returned includes starting the curl process.
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sSf"), QStringLiteral("--cacert"), settings.caCertificates,
                                        QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + *globals().token,
                                        QStringLiteral("-o"), home_.filePath(file), url});
    curl.waitForFinished(120000);
    if (curl.exitCode() != 0) {
        std::printf("curl could not fetch %s: %s\n", qPrintable(pathAndQuery), curl.readAllStandardError().constData());
        return -1;
    }
    return clock.elapsed();
}
