// How long a big catalog takes to show and to search, how long the window stops answering
// meanwhile, and how much memory the list holds, beside the floors: the same answer fetched with
// curl and parsed alone by simdjson; a plain loop over names lowered beforehand; the answer's size.
//
// It starts the demo cloud with a large catalog, opens the program's window offscreen, signs in
// as the demo owner and opens the products page, as a person would.
#include "bench_session.h"
#include "process_memory.h"

#include "components/table/data_table.h"
#include "config/globals.h"
#include "features/catalog/products/product_texts.h"
#include "features/catalog/products/products_controller.h"
#include "features/catalog/products/ui/product_list_page.h"
#include "screen/router.h"

#include <QTest>

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    prepareBenchProcess();
    TimedApplication application(argc, argv);
    const int kProducts = setUpBenchApplication(application);

    BenchSession session;
    if (!session.start(kProducts)) {
        return 1;
    }
    MainApp* app = &session.app();
    QTemporaryDir& home = session.home();

    // The floor of showing the list: curl fetching the same answer, then simdjson parsing it.
    const QString answerPath = home.filePath(QStringLiteral("products.json"));
    const qint64 curlMs = session.curlWarehouse(QStringLiteral("/api/v1/products?type=2&domain=") + *globals().domain +
                                                    QStringLiteral("&lang=all"),
                                                QStringLiteral("products.json"));
    QElapsedTimer clock;
    qint64 parseMs = 0;
    double answerMb = 0;
    {
        simdjson::dom::parser parser;
        const simdjson::padded_string answer = simdjson::padded_string::load(answerPath.toStdString());
        clock.start();
        simdjson::dom::element root;
        const bool parsed = parser.parse(answer).get(root) == simdjson::SUCCESS;
        parseMs = clock.elapsed();
        if (curlMs < 0 || !parsed) {
            std::printf("the list could not be fetched and read\n");
            return 1;
        }
        answerMb = double(answer.size()) / 1e6;
    }

    // The program: from asking for the products page to the table showing every row.
    const size_t residentBefore = process_memory::markPeak();
    const size_t heapBefore = process_memory::heapInUse();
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
    const size_t heapHeld = process_memory::heapInUse() - heapBefore;
    const size_t residentHeld = process_memory::resident() - residentBefore;
    const size_t residentPeak = process_memory::peakSinceMark() - residentBefore;
    // Past the reading worker's idle half minute, when it ends: then only the list is held.
    QTest::qWait(35000);
    const size_t residentSettled = process_memory::resident() - residentBefore;
    const size_t heapSettled = process_memory::heapInUse() - heapBefore;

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
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "peak memory while the list loads (floor: answer)",
                residentPeak / 1e6, answerMb, residentPeak / 1e6 / answerMb, "<= 4");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "memory held for the list (floor: answer size)",
                heapSettled / 1e6, answerMb, heapSettled / 1e6 / answerMb, "<= 2");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "  heap in use right after loading",
                heapHeld / 1e6, answerMb, heapHeld / 1e6 / answerMb, "");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "  resident, settled (freed heap kept for reuse)",
                residentSettled / 1e6, answerMb, residentSettled / 1e6 / answerMb, "");
    std::printf("%-46s %7.1f MB %7.1f MB %8.2f %8s\n", "  resident right after loading",
                residentHeld / 1e6, answerMb, residentHeld / 1e6 / answerMb, "");
    std::printf("(curl %lld ms, parse %lld ms; %lld and %lld matches)\n", static_cast<long long>(curlMs),
                static_cast<long long>(parseMs), static_cast<long long>(found), static_cast<long long>(floorFound));
    return 0;
}
