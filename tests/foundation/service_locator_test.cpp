/*
 * Checks how the ServiceLocator owns objects by type and tag, and when it calls their lifecycle
 * hooks. The registered objects write each onInit() and onClose() into one shared journal, and the
 * tests compare that journal to prove both the calls and their order. The journal is emptied
 * before each test, and again inside a test where only the closing order matters.
 */
#include "utils/service_locator.h"

#include <QStringList>
#include <QTest>

namespace {

// Shared by all tracked objects, so the order of hooks across different objects can be seen.
QStringList journal;

struct Tracked : Lifecycle {
    explicit Tracked(QString name) : name(std::move(name)) {}
    void onInit() override { journal << QStringLiteral("init ") + name; }
    void onClose() override { journal << QStringLiteral("close ") + name; }
    QString name;
};
// A type of its own with the same behaviour, so it gets a registration beside Tracked instead of
// colliding with it.
struct Other : Tracked {
    using Tracked::Tracked;
};
struct Third : Tracked {
    using Tracked::Tracked;
};

}  // namespace

class ServiceLocatorTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before each test function, so lines left by an earlier locator don't leak
    // in.
    void init() { journal.clear(); }

    void secondRegistrationKeepsTheFirst()
    {
        ServiceLocator locator;
        Tracked* first = locator.put(std::make_unique<Tracked>(QStringLiteral("a")));
        Tracked* second = locator.put(std::make_unique<Tracked>(QStringLiteral("b")));
        // The second put hands back the object already registered; "b" never gets its init hook.
        QCOMPARE(second, first);
        QCOMPARE(locator.find<Tracked>()->name, QStringLiteral("a"));
        QCOMPARE(journal, QStringList{QStringLiteral("init a")});
    }

    void lazyBuildsOnFirstFindOnce()
    {
        ServiceLocator locator;
        int built = 0;
        locator.lazyPut<Tracked>([&] {
            ++built;
            return std::make_unique<Tracked>(QStringLiteral("lazy"));
        });
        QVERIFY(locator.isRegistered<Tracked>());
        QCOMPARE(built, 0);
        // Two finds give one pointer, and the count stays at 1: the factory runs on the first find
        // only.
        QCOMPARE(locator.find<Tracked>(), locator.find<Tracked>());
        QCOMPARE(built, 1);
        QCOMPARE(journal, QStringList{QStringLiteral("init lazy")});
        // A put over a lazy registration keeps the lazy one.
        QCOMPARE(locator.put(std::make_unique<Tracked>(QStringLiteral("late")))->name, QStringLiteral("lazy"));
    }

    void lazyNeverBuiltIsRemovedWithoutHooks()
    {
        ServiceLocator locator;
        locator.lazyPut<Tracked>([] { return std::make_unique<Tracked>(QStringLiteral("never")); });
        // Removal succeeds although nothing was built, and with no object there are no hooks to
        // call.
        QVERIFY(locator.remove<Tracked>());
        QVERIFY(journal.isEmpty());
        QVERIFY(!locator.find<Tracked>());
    }

    void permanentSurvivesRemoveUnlessForced()
    {
        ServiceLocator locator;
        locator.put(std::make_unique<Tracked>(QStringLiteral("p")), /*permanent=*/true);
        QVERIFY(!locator.remove<Tracked>());
        QVERIFY(locator.find<Tracked>());
        QVERIFY(locator.remove<Tracked>(/*force=*/true));
        QVERIFY(!locator.find<Tracked>());
        QCOMPARE(journal.last(), QStringLiteral("close p"));
    }

    void scopeRemovesOnlyWhatItRegisteredNewestFirst()
    {
        ServiceLocator locator;
        // Only the addresses of these two ints matter: each serves as the identity of a scope.
        int listPage = 0;
        int editPage = 0;
        locator.put(std::make_unique<Tracked>(QStringLiteral("shared")), false, &listPage);
        // The edit page asks for the same controller: it keeps the list page's one.
        locator.put(std::make_unique<Tracked>(QStringLiteral("edit copy")), false, &editPage);
        locator.put(std::make_unique<Other>(QStringLiteral("edit own")), false, &editPage);
        locator.put(std::make_unique<Third>(QStringLiteral("list second")), false, &listPage);
        // The tag makes this a separate registration of the same type; being permanent, it
        // outlasts its scope.
        locator.put(std::make_unique<Tracked>(QStringLiteral("app")), true, &listPage, QStringLiteral("tagged"));
        journal.clear();

        locator.removeScope(&editPage);
        // The refused "edit copy" did not make the edit page an owner of "shared", so that object
        // stays open here.
        QCOMPARE(journal, QStringList{QStringLiteral("close edit own")});
        QVERIFY(locator.find<Tracked>());

        locator.removeScope(&listPage);
        // The extra parentheses keep the preprocessor from splitting the list at its commas.
        QCOMPARE(journal, (QStringList{QStringLiteral("close edit own"), QStringLiteral("close list second"),
                                       QStringLiteral("close shared")}));
        QVERIFY(locator.find<Tracked>(QStringLiteral("tagged")));  // permanent
    }

    void clearClosesNewestFirst()
    {
        ServiceLocator locator;
        locator.put(std::make_unique<Tracked>(QStringLiteral("1")), true);
        locator.put(std::make_unique<Other>(QStringLiteral("2")));
        journal.clear();
        locator.clear();
        // Clearing takes the permanent object too.
        QCOMPARE(journal, (QStringList{QStringLiteral("close 2"), QStringLiteral("close 1")}));
    }
};

QTEST_GUILESS_MAIN(ServiceLocatorTest)
#include "service_locator_test.moc"
