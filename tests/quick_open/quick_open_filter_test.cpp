// What the palette offers for an input, a business type, a role and the pages opened last.
#include "features/quick_open/quick_open_filter.h"
#include "features/quick_open/recent_pages.h"
#include "config/access_table.h"
#include "utils/translations.h"

#include <QTest>

namespace {

// Keeps the order of the entries, so a caller can check the ranking and not only which routes are
// there.
QStringList routesOf(const QList<QuickOpenEntry>& entries)
{
    QStringList routes;
    for (const QuickOpenEntry& entry : entries) {
        routes << entry.route;
    }
    return routes;
}

}  // namespace

// Each test builds its own filter from a business type and a role, asks it for entries and
// compares routes, titles or sections. The language is the one state the tests share, so a test
// that depends on it sets it before asking.
class QuickOpenFilterTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so a language set by one of
    // them does not reach the next.
    void init() { Languages::instance().setCurrent(QStringLiteral("en")); }

    void offers_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("businessType");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("recent");
        QTest::addColumn<QStringList>("first");  // the routes offered first, in order
        QTest::addColumn<QStringList>("absent");

        // One empty list serves three columns: no recent pages, no demand on the first routes, no
        // route that must be missing.
        const QStringList none;
        // The products' own title starts with the word; the stuffs' title only holds it.
        QTest::newRow("english title") << "en" << "cafe" << "owner" << "products" << none
                                       << QStringList{"/products", "/stuffs"} << none;
        QTest::newRow("russian title, any case, english screen")
            << "en" << "cafe" << "owner" << "ТОВАРЫ" << none << QStringList{"/products"} << QStringList{"/stuffs"};
        // The screen is Russian and the input Uzbek, so a match on the titles of the current
        // language alone would miss it.
        QTest::newRow("uzbek word start") << "ru" << "cafe" << "owner" << "mahsulot" << none
                                          << QStringList{"/products", "/stuffs"} << none;
        // The input begins in the middle of a word and runs over a space, so looking only at word
        // starts would not find it.
        QTest::newRow("inside a word") << "en" << "store" << "owner" << "ouse inc" << none
                                       << QStringList{"/warehouse_income"} << QStringList{"/filial_income"};
        QTest::newRow("spaces around are not typed") << "en" << "store" << "owner" << "  clients " << none
                                                     << QStringList{"/clients"} << none;
        QTest::newRow("role without the entry") << "en" << "store" << "warehouseManager" << "users" << none
                                                << QStringList{} << QStringList{"/users"};
        QTest::newRow("stuffs only in a cafe") << "en" << "store" << "owner" << "semi" << none << QStringList{}
                                               << QStringList{"/stuffs"};
        QTest::newRow("services in no list") << "en" << "cafe" << "owner" << "services" << none << QStringList{}
                                             << QStringList{"/services"};
        QTest::newRow("role the table lacks") << "en" << "store" << "cashier" << "" << none << QStringList{}
                                              << QStringList{"/products", "/settings"};
        // The recent pages keep their given order, /settings before /clients, and the drawer's
        // entries follow. /clients is not offered a second time before /measurements.
        QTest::newRow("empty input: recent first, then drawer order")
            << "en" << "store" << "owner" << "" << QStringList{"/settings", "/clients"}
            << QStringList{"/settings", "/clients", "/products", "/measurements"} << none;
        QTest::newRow("recent the role may not open is passed over")
            << "en" << "store" << "warehouseManager" << "" << QStringList{"/users", "/clients"}
            << QStringList{"/clients", "/products"} << QStringList{"/users"};
        // /filial_storage_view is the recent one, yet /storage_view must come first: being recent
        // only decides between matches of the same strength.
        QTest::newRow("a whole title beats a recent word start")
            << "en" << "store" << "owner" << "storage" << QStringList{"/filial_storage_view"}
            << QStringList{"/storage_view", "/filial_storage_view"} << none;
        QTest::newRow("recent goes first among equal matches")
            << "en" << "store" << "owner" << "income" << QStringList{"/filial_income"}
            << QStringList{"/filial_income", "/warehouse_income"} << none;
        QTest::newRow("nothing matches") << "en" << "store" << "owner" << "zzz" << none << QStringList{}
                                         << QStringList{"/products"};
    }

    void offers()
    {
        QFETCH(QString, language);
        QFETCH(QString, businessType);
        QFETCH(QString, role);
        QFETCH(QString, input);
        QFETCH(QStringList, recent);
        QFETCH(QStringList, first);
        QFETCH(QStringList, absent);
        Languages::instance().setCurrent(language);
        const QStringList offered = routesOf(QuickOpenFilter(businessType, role).match(input, recent));
        // Only the head of the list is compared, so further entries may follow. If too few are
        // offered, mid() gives a shorter list and the check fails. With an empty first it compares
        // two empty lists, and the row then rests on absent alone.
        QCOMPARE(offered.mid(0, first.size()), first);
        for (const QString& route : absent) {
            QVERIFY2(!offered.contains(route), qPrintable(route));
        }
    }

    // The palette offers what the drawer shows, no more and no less.
    void emptyInputOffersTheDrawersEntries()
    {
        const QuickOpenFilter filter(QStringLiteral("cafe"), QStringLiteral("warehouseManager"));
        QStringList offered = routesOf(filter.match(QString()));
        QStringList allowed = AccessTable::routesFor(QStringLiteral("cafe"), QStringLiteral("warehouseManager"));
        // The two lists may be ordered differently, so both are sorted. An entry that is missing,
        // extra or doubled still makes them differ.
        offered.sort();
        allowed.sort();
        QCOMPARE(offered, allowed);
    }

    void titlesAndSectionsInTheCurrentLanguage()
    {
        Languages::instance().setCurrent(QStringLiteral("ru"));
        // The input is English while the screen is Russian: the title given back follows the
        // current language, not the language that matched.
        const QList<QuickOpenEntry> offered =
            QuickOpenFilter(QStringLiteral("store"), QStringLiteral("owner")).match(QStringLiteral("products"));
        // Must come before first(), which may not be called on an empty list.
        QVERIFY(!offered.isEmpty());
        QCOMPARE(offered.first().title, QStringLiteral("Товары"));
        QCOMPARE(offered.first().section, Languages::instance().tr(QStringLiteral("directories")));
    }

    void recentPagesKeepTheNewestOnce()
    {
        RecentPages recent;
        // Opens three more distinct routes than are kept, so the oldest have to drop out for the
        // size check below to hold.
        for (int i = 0; i < RecentPages::kKept + 3; ++i) {
            recent.opened(QStringLiteral("/page%1").arg(i));
        }
        recent.opened(QStringLiteral("/page5"));
        // An empty route must be ignored: were it stored, it would stand first in place of /page5.
        recent.opened(QString());
        QCOMPARE(recent.routes().size(), RecentPages::kKept);
        QCOMPARE(recent.routes().first(), QStringLiteral("/page5"));
        QCOMPARE(recent.routes().count(QStringLiteral("/page5")), 1);
    }
};

// No widget is used here, so a run without a GUI application is enough. The moc include after it
// is needed because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(QuickOpenFilterTest)
#include "quick_open_filter_test.moc"
