// How long a big catalog takes to show and to search, how long the window stops answering
// meanwhile, and how much memory the list holds, beside the floors: the same answer fetched with
// curl and parsed alone by simdjson; a plain loop over names lowered beforehand; the answer's size.
//
// It starts the demo cloud with a large catalog, opens the program's window offscreen, signs in
// as the demo owner and opens the products page, as a person would.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "utils/service_locator.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/catalog/products/ui/product_list_page.h"
#include "features/catalog/products/product_texts.h"
#include "features/catalog/products/products_controller.h"
#include "platform/heap_tuning.h"
#include "platform/secret_store.h"
#include "repository/app_pref_storage_service.h"
#include "screen/main_window.h"
#include "screen/router.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <simdjson.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// The catalog of the figures; "--products N" for a quicker run (a sanitizer build, say).
constexpr int kDefaultProducts = 100000;

// The session token lives here for the run; the bench needs no system keyring.
class MemorySecretStore : public SecretStore {
public:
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
    QHash<QString, std::optional<QString>> values_;
};

// The longest the event loop went without running a 10 ms timer, beyond its 10 ms.
class LatenessProbe : public QObject {
public:
    LatenessProbe()
    {
        timer_.setInterval(10);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            worstMs_ = std::max(worstMs_, clock_.restart() - 10);
        });
    }
    void start()
    {
        worstMs_ = 0;
        clock_.start();
        timer_.start();
    }
    qint64 stop()
    {
        timer_.stop();
        return worstMs_;
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 worstMs_ = 0;
};

// The application, timing each event it hands out while asked to: the slowest one names what
// blocked the event loop (its receiver's class and the event's type).
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!watching_ || depth_ > 0) {
            return QApplication::notify(receiver, event);
        }
        ++depth_;
        const QByteArray receiverClass = receiver->metaObject()->className();
        const int type = event->type();
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        const qint64 ms = clock.elapsed();
        --depth_;
        if (ms > slowestMs_) {
            slowestMs_ = ms;
            slowest_ = receiverClass + " event " + QByteArray::number(type);
        }
        return handled;
    }

    void watch(bool on)
    {
        watching_ = on;
        if (on) {
            slowestMs_ = 0;
            slowest_.clear();
        }
    }
    qint64 slowestMs() const { return slowestMs_; }
    const QByteArray& slowest() const { return slowest_; }

private:
    bool watching_ = false;
    int depth_ = 0;
    qint64 slowestMs_ = 0;
    QByteArray slowest_;
};

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What the system holds in memory for the process (pages touched), from /proc.
size_t residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? size_t(fields.at(1).toULongLong()) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    keepFreedMemoryForLargeAnswers();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype productsArgument = arguments.indexOf(QStringLiteral("--products"));
    const int kProducts = productsArgument > 0 ? arguments.value(productsArgument + 1).toInt() : kDefaultProducts;
    QLoggingCategory::setFilterRules(QStringLiteral("zentrova.http.debug=false\nqt.qpa.*=false"));
    Theme::apply(application);

    std::printf("starting the demo cloud with %d more products...\n", kProducts);
    std::fflush(stdout);
    DemoCloudProcess cloud;
    if (!cloud.start({QStringLiteral("--no-simulator"), QStringLiteral("--large-catalog"),
                      QString::number(kProducts)})) {
        std::printf("the demo cloud did not start: %s\n", qPrintable(cloud.error()));
        return 1;
    }
    setInstallationSettings(InstallationSettings::fromFile(cloud.settingsPath()));
    const InstallationSettings& settings = installationSettings();

    QTemporaryDir home;
    auto preferences = std::make_unique<AppPrefStorageService>(
        std::make_unique<QSettings>(home.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
        std::make_unique<MemorySecretStore>());
    bool loaded = false;
    preferences->load([&] { loaded = true; });
    (void)QTest::qWaitFor([&] { return loaded; }, 10000);
    InitialBinding::registerPreferences(std::move(preferences));
    FakeAuthenticationService::setWaitMilliseconds(0);
    auto app = std::make_unique<MainApp>();
    app->router()->setTransitionMilliseconds(0);
    app->show();
    auto* authentication = services().find<AuthenticationController>();
    (void)QTest::qWaitFor(
        [&] { return authentication->state().kind == AuthenticationState::Kind::UnAuthenticated; }, 30000);
    bool signedIn = false;
    authentication->signIn(QStringLiteral("owner"), QStringLiteral("owner123"), [&] { signedIn = true; },
                           [](const QString&) {});
    if (!QTest::qWaitFor([&] { return signedIn; }, 30000)) {
        std::printf("the demo owner could not sign in\n");
        return 1;
    }

    // The floor of showing the list: curl fetching the same answer, then simdjson parsing it.
    const QString answerPath = home.filePath(QStringLiteral("products.json"));
    const QString url = settings.warehouse + QLatin1Char('/') + *globals().domain +
                        QStringLiteral("/api/v1/products?type=2&domain=") + *globals().domain +
                        QStringLiteral("&lang=all");
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-sSf"), QStringLiteral("--cacert"), settings.caCertificates,
                                        QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + *globals().token,
                                        QStringLiteral("-o"), answerPath, url});
    curl.waitForFinished(120000);
    const qint64 curlMs = clock.elapsed();
    simdjson::dom::parser parser;
    const simdjson::padded_string answer = simdjson::padded_string::load(answerPath.toStdString());
    clock.restart();
    simdjson::dom::element root;
    const bool parsed = parser.parse(answer).get(root) == simdjson::SUCCESS;
    const qint64 parseMs = clock.elapsed();
    if (curl.exitCode() != 0 || !parsed) {
        std::printf("curl could not fetch the list: %s\n", curl.readAllStandardError().constData());
        return 1;
    }
    const double answerMb = double(answer.size()) / 1e6;

    // The program: from asking for the products page to the table showing every row.
    const size_t heapBefore = heapInUse();
    const size_t residentBefore = residentBytes();
    LatenessProbe probe;
    probe.start();
    clock.restart();
    app->router()->offAll(QStringLiteral("/products"));
    ProductListPage* page = nullptr;
    // First the page itself (its widgets), then the list arriving and showing.
    (void)QTest::qWaitFor([&] { return (page = qobject_cast<ProductListPage*>(app->router()->currentPage())); },
                          30000);
    const qint64 worstOpeningMs = probe.stop();
    probe.start();
    application.watch(true);
    const bool shown = QTest::qWaitFor(
        [&] {
            page = qobject_cast<ProductListPage*>(app->router()->currentPage());
            return page && page->table()->model()->rowCount() > kProducts;
        },
        180000);
    QCoreApplication::processEvents();  // the frame that shows the rows
    const qint64 listMs = clock.elapsed();
    QTest::qWait(200);
    const qint64 worstBlockMs = probe.stop();
    application.watch(false);
    if (!shown) {
        std::printf("the products page did not show the list (%d rows)\n",
                    page ? page->table()->model()->rowCount() : -1);
        return 1;
    }
    ProductsController* products = page->products();
    const qsizetype rows = products->fullList().size();
    const size_t heapHeld = heapInUse() - heapBefore;
    const size_t residentHeld = residentBytes() - residentBefore;
    // The reading worker keeps its parser for half a minute, for a refresh; then only the list.
    QTest::qWait(35000);
    const size_t residentSettled = residentBytes() - residentBefore;
    const size_t heapSettled = heapInUse() - heapBefore;

    // Searching by name: the first search lowers the names once, later ones only compare.
    QList<double> searchMs;
    qsizetype found = 0;
    for (const QString& text : {QStringLiteral("mo"), QStringLiteral("ka"), QStringLiteral("ik")}) {
        QElapsedTimer searchClock;
        searchClock.start();
        products->searchProducts(text);
        searchMs << searchClock.nsecsElapsed() / 1e6;
        found += products->shownList().size();
    }
    QStringList lowered;
    for (const CatalogRecord& record : products->fullList()) {
        lowered << interfaceName(record.as<Product>()).toLower();
    }
    QElapsedTimer floorClock;
    floorClock.start();
    qsizetype floorFound = 0;
    for (const QString& text : {QStringLiteral("mo"), QStringLiteral("ka"), QStringLiteral("ik")}) {
        for (const QString& name : lowered) {
            floorFound += name.contains(text) ? 1 : 0;
        }
    }
    const double searchFloorMs = floorClock.nsecsElapsed() / 1e6 / 3;
    const double laterSearchMs = (searchMs[1] + searchMs[2]) / 2;

    const double floorMs = double(curlMs + parseMs);
    std::printf("products listed: %lld rows, answer %.1f MB\n", static_cast<long long>(rows), answerMb);
    std::printf("%-46s %10s %10s %8s %8s\n", "", "ours", "floor", "ratio", "target");
    std::printf("%-46s %8lld ms %7.0f ms %8.2f %8s\n", "list shown (floor: curl + simdjson parse)",
                static_cast<long long>(listMs), floorMs, listMs / floorMs, "<= 3");
    std::printf("%-46s %7.1f ms %7.1f ms %8.2f %8s\n", "search, first (lowers the names once)", searchMs[0],
                searchFloorMs, searchMs[0] / searchFloorMs, "");
    std::printf("%-46s %7.1f ms %7.1f ms %8.2f %8s\n", "search, later (floor: loop over lowered names)",
                laterSearchMs, searchFloorMs, laterSearchMs / searchFloorMs, "<= 2");
    std::printf("%-46s %8lld ms %10s %8s %8s\n", "event loop blocked at most while the list loads",
                static_cast<long long>(worstBlockMs), "", "", "<= 100");
    std::printf("%-46s %8lld ms %10s %8s %8s\n", "  the longest single event among them",
                static_cast<long long>(application.slowestMs()), "", "", "");
    std::printf("    (%s)\n", application.slowest().constData());
    std::printf("%-46s %8lld ms %10s %8s %8s\n", "  and while the page builds its widgets",
                static_cast<long long>(worstOpeningMs), "", "", "");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "memory held for the list (floor: answer size)",
                heapSettled / 1e6, answerMb, heapSettled / 1e6 / answerMb, "<= 3");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "  heap in use right after loading (parser kept)",
                heapHeld / 1e6, answerMb, heapHeld / 1e6 / answerMb, "");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "  resident, settled (freed heap kept for reuse)",
                residentSettled / 1e6, answerMb, residentSettled / 1e6 / answerMb, "");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "  resident right after loading",
                residentHeld / 1e6, answerMb, residentHeld / 1e6 / answerMb, "");
    std::printf("(curl %lld ms, parse %lld ms; %lld and %lld matches)\n", static_cast<long long>(curlMs),
                static_cast<long long>(parseMs), static_cast<long long>(found), static_cast<long long>(floorFound));
    services().find<AuthenticationController>()->signOut();
    // As the program ends: the window and the services before the application object.
    app.reset();
    services().clear();
    return 0;
}
