// Leaving a page stops its download: the products page is opened over a catalog of 100,000
// products and left as soon as the answer has begun to arrive. What the process reads from then
// on is set beside the whole answer, read by the same page left alone (the floor is the other way
// round here: the whole load is what leaving must save).
//
// Bytes are counted by the kernel (rchar of /proc/self/io: every read of the process, its sockets
// included), so nothing in the program has to be opened up for the figure.
#include "bench_session.h"

#include "components/table/data_table.h"
#include "features/catalog/products/ui/product_list_page.h"
#include "screen/router.h"
#include "utils/route_table.h"

#include <QFile>
#include <QTest>

#include <cstdio>

namespace {

// The page is left once this much more than before has been read: the answer is on its way.
constexpr qint64 kLeaveAfterBytes = 2 * 1000 * 1000;

qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:")) {
            return line.mid(6).trimmed().toLongLong();
        }
    }
    return -1;
}

// Waits until the process has read next to nothing for quietMs; gives when the reading stopped,
// on clock. Reading /proc/self/io is a read too, and the window reads a little now and then (a
// font, a setting): less than kNoise between two looks is quiet.
qint64 waitUntilQuiet(const QElapsedTimer& clock, int quietMs, int limitMs)
{
    constexpr qint64 kNoise = 16 * 1024;
    qint64 last = bytesRead();
    qint64 lastChangeMs = clock.elapsed();
    while (clock.elapsed() - lastChangeMs < quietMs && clock.elapsed() < limitMs) {
        QTest::qWait(20);
        const qint64 now = bytesRead();
        if (now - last > kNoise) {
            lastChangeMs = clock.elapsed();
        }
        last = now;
    }
    return lastChangeMs;
}

ProductListPage* productsPage(MainApp& app)
{
    return qobject_cast<ProductListPage*>(app.router()->currentPage());
}

}  // namespace

int main(int argc, char* argv[])
{
    prepareBenchProcess();
    TimedApplication application(argc, argv);
    const int kProducts = setUpBenchApplication(application);

    BenchSession session;
    if (!session.start(kProducts)) {
        return 1;
    }
    MainApp& app = session.app();

    // The whole load, the page left alone.
    QElapsedTimer clock;
    qint64 before = bytesRead();
    clock.start();
    app.router()->offAll(QStringLiteral("/products"));
    const bool shown = QTest::qWaitFor(
        [&] {
            ProductListPage* page = productsPage(app);
            return page && page->table()->model()->rowCount() > kProducts;
        },
        180000);
    const qint64 wholeMs = clock.elapsed();
    const qint64 wholeBytes = bytesRead() - before;
    if (!shown) {
        std::printf("the products page did not show the list\n");
        return 1;
    }
    app.router()->offAll(routes::home);
    clock.restart();
    waitUntilQuiet(clock, 1000, 30000);

    // The same page, left once the answer has begun to arrive.
    before = bytesRead();
    clock.restart();
    app.router()->offAll(QStringLiteral("/products"));
    const bool started = QTest::qWaitFor([&] { return bytesRead() - before > kLeaveAfterBytes; }, 180000);
    const qint64 leftAtMs = clock.elapsed();
    const qint64 readBeforeLeaving = bytesRead() - before;
    app.router()->offAll(routes::home);
    const qint64 quietAtMs = waitUntilQuiet(clock, 1000, 60000);
    const qint64 readAfterLeaving = bytesRead() - before - readBeforeLeaving;
    // Nothing that was on its way may show up afterwards on the page the user went to.
    const bool stayedAway = productsPage(app) == nullptr;
    if (!started) {
        std::printf("the answer never began to arrive\n");
        return 1;
    }

    std::printf("products: %d; the whole answer as the page reads it: %.1f MB in %lld ms\n", kProducts,
                wholeBytes / 1e6, static_cast<long long>(wholeMs));
    std::printf("%-44s %10s %10s %8s\n", "", "left", "whole", "ratio");
    std::printf("%-44s %7.1f MB %7.1f MB %8.3f\n", "read in all when the page is left", (readBeforeLeaving + readAfterLeaving) / 1e6,
                wholeBytes / 1e6, double(readBeforeLeaving + readAfterLeaving) / double(wholeBytes));
    std::printf("%-44s %7.1f MB %10s %8s\n", "  of it after leaving", readAfterLeaving / 1e6, "", "");
    std::printf("%-44s %7lld ms %7lld ms %8.3f\n", "reading stopped, from opening the page", static_cast<long long>(quietAtMs),
                static_cast<long long>(wholeMs), double(quietAtMs) / double(wholeMs));
    std::printf("%-44s %7lld ms\n", "  of it after leaving", static_cast<long long>(quietAtMs - leftAtMs));
    std::printf("%-44s %10s\n", "the page stayed left", stayedAway ? "yes" : "NO");
    return stayedAway ? 0 : 1;
}
