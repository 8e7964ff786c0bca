// How long the main storage's balances take to show and to search with a big catalog, and how
// long the window stops answering meanwhile, beside the floors: the same answer fetched with curl
// and parsed alone by simdjson; a plain loop over names lowered beforehand.
#include "bench_session.h"

#include "components/table/data_table.h"
#include "config/globals.h"
#include "features/warehouse/storage/storage_controller.h"
#include "features/warehouse/storage/ui/balance_panel.h"
#include "features/warehouse/storage/ui/storage_view.h"
#include "screen/router.h"

#include <QTest>

#include <simdjson.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    prepareBenchProcess();
    TimedApplication application(argc, argv);
    const int products = setUpBenchApplication(application);

    BenchSession session;
    if (!session.start(products)) {
        return 1;
    }

    // The floor of showing the balances: curl fetching the same answer, then simdjson parsing it.
    const qint64 curlMs = session.curlWarehouse(
        QStringLiteral("/api/v1/storages?domain=") + *globals().domain + QStringLiteral("&lang=all"),
        QStringLiteral("storages.json"));
    if (curlMs < 0) {
        return 1;
    }
    simdjson::dom::parser parser;
    const simdjson::padded_string answer =
        simdjson::padded_string::load(session.home().filePath(QStringLiteral("storages.json")).toStdString());
    QElapsedTimer clock;
    clock.start();
    simdjson::dom::element root;
    if (parser.parse(answer).get(root) != simdjson::SUCCESS) {
        std::printf("the balances answer is not JSON\n");
        return 1;
    }
    const qint64 parseMs = clock.elapsed();

    // The program: from asking for the storage page to the table showing every row.
    Router* router = session.app().router();
    LatenessProbe probe;
    probe.start();
    application.watch(true);
    clock.restart();
    router->offAll(QStringLiteral("/storage_view"));
    StorageView* page = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            page = qobject_cast<StorageView*>(router->currentPage());
            return page && page->panel()->table()->model()->rowCount() >= products;
        },
        180000);
    QCoreApplication::processEvents(); // the frame that shows the rows
    const qint64 listMs = clock.elapsed();
    QTest::qWait(200);
    const qint64 worstBlockMs = probe.stop();
    application.watch(false);
    if (!shown) {
        std::printf("the storage page did not show the balances (%d rows)\n",
                    page ? page->panel()->table()->model()->rowCount() : -1);
        return 1;
    }

    // Searching by name on Enter: the names were lowered as the answer was read.
    StorageController* storage = page->controller();
    // Two rounds of the same searches: the first finds the names where the reading left them, out
    // of the processor's caches; the later one finds them as the floor does, just made.
    const QStringList texts = {QStringLiteral("mahsulot 12"), QStringLiteral("ot 9"), QStringLiteral("77")};
    qsizetype found = 0;
    double roundMs[2] = {0, 0};
    for (double& round : roundMs) {
        found = 0;
        for (const QString& text : texts) {
            QElapsedTimer searchClock;
            searchClock.start();
            storage->searchProducts(text);
            round += searchClock.nsecsElapsed() / 1e6 / texts.size();
            found += storage->shownList().size();
        }
    }
    QStringList lowered;
    for (const Storage& row : storage->fullList()) {
        lowered << balanceName(row).toLower();
    }
    QElapsedTimer floorClock;
    floorClock.start();
    qsizetype floorFound = 0;
    for (const QString& text : texts) {
        for (const QString& name : lowered) {
            floorFound += name.contains(text) ? 1 : 0;
        }
    }
    const double searchFloorMs = floorClock.nsecsElapsed() / 1e6 / texts.size();

    const double floorMs = double(curlMs + parseMs);
    std::printf("balances listed: %lld rows, answer %.1f MB\n", static_cast<long long>(storage->fullList().size()),
                double(answer.size()) / 1e6);
    std::printf("%-46s %10s %10s %8s %8s\n", "", "ours", "floor", "ratio", "target");
    std::printf("%-46s %8lld ms %7.0f ms %8.2f %8s\n", "storage page shown (floor: curl + simdjson parse)",
                static_cast<long long>(listMs), floorMs, listMs / floorMs, "<= 1.5");
    std::printf("%-46s %7.1f ms %7.1f ms %8.2f %8s\n", "search on Enter, first round", roundMs[0], searchFloorMs,
                roundMs[0] / searchFloorMs, "");
    std::printf("%-46s %7.1f ms %7.1f ms %8.2f %8s\n", "search on Enter (floor: loop over lowered names)",
                roundMs[1], searchFloorMs, roundMs[1] / searchFloorMs, "<= 1.5");
    std::printf("%-46s %8lld ms %10s %8s %8s\n", "event loop blocked at most while it loads",
                static_cast<long long>(worstBlockMs), "", "", "<= 50");
    std::printf("%-46s %8lld ms %10s %8s %8s\n", "  the longest single event among them",
                static_cast<long long>(application.slowestMs()), "", "", "");
    std::printf("    (%s)\n", application.slowest().constData());
    std::printf("(curl %lld ms, parse %lld ms; %lld and %lld matches)\n", static_cast<long long>(curlMs),
                static_cast<long long>(parseMs), static_cast<long long>(found), static_cast<long long>(floorFound));
    return 0;
}
