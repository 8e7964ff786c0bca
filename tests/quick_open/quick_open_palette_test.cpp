// The palette in a window as the program shows it: Ctrl+K, typing, Enter, Escape, and a scanner.
#include "components/custom_block/dialog_frame.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "features/catalog/products/ui/barcode_listener.h"
#include "features/quick_open/ui/quick_open_palette.h"
#include "features/quick_open/ui/quick_open_shortcut.h"
#include "screen/router.h"
#include "utils/translations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

class QuickOpenPaletteTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        Languages::instance().setCurrent(QStringLiteral("en"));
    }

    void init()
    {
        User user;
        Role role;
        role.name = QStringLiteral("owner");
        user.role = role;
        globals().currentUser = user;
        signedIn_ = true;
        window_ = std::make_unique<QWidget>();
        window_->resize(1024, 768);
        auto* pages = new QStackedWidget(window_.get());
        (new QVBoxLayout(window_.get()))->addWidget(pages);
        router_ = std::make_unique<Router>(pages);
        router_->setTransitionMilliseconds(0);
        router_->setFallbackBuilder([](const RouteMatch& match, const QVariantMap&) {
            auto* page = new QLabel(match.route);
            page->setObjectName(QStringLiteral("page"));
            return page;
        });
        shortcut_ = std::make_unique<QuickOpenShortcut>(window_.get(), router_.get(), [this] { return signedIn_; });
        connect(router_.get(), &Router::routeChanged, shortcut_.get(), &QuickOpenShortcut::pageOpened);
        router_->offAll(QStringLiteral("/"));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
    }

    void cleanup()
    {
        shortcut_.reset();
        router_.reset();
        window_.reset();
        globals().currentUser.reset();
    }

    void ctrlKTypingAndEnterOpenTheProducts()
    {
        QuickOpenPalette* palette = openPalette();
        QVERIFY(palette);
        QVERIFY(palette->input()->hasFocus());
        typeSlowly(QStringLiteral("товар"));
        QCOMPARE(palette->list()->currentItem()->text(), QStringLiteral("Products"));
        key(Qt::Key_Return);
        QTRY_COMPARE(router_->currentRoute(), QStringLiteral("/products"));
        QTRY_VERIFY(!DialogFrame::topmost(window_.get()));

        // The page just opened is offered first next time.
        palette = openPalette();
        QVERIFY(palette);
        QCOMPARE(palette->list()->item(0)->text(), QStringLiteral("Products"));
    }

    void upAndDownChooseTheRow()
    {
        QuickOpenPalette* palette = openPalette();
        QVERIFY(palette);
        typeSlowly(QStringLiteral("income"));
        QCOMPARE(palette->list()->count(), 2);
        key(Qt::Key_Down);
        key(Qt::Key_Down);  // stays on the last row
        key(Qt::Key_Up);
        key(Qt::Key_Down);
        const QString second = palette->list()->item(1)->text();
        QCOMPARE(palette->list()->currentItem()->text(), second);
        key(Qt::Key_Return);
        QTRY_COMPARE(router_->currentRoute(), second == QStringLiteral("Branch income") ? QStringLiteral("/filial_income")
                                                                                         : QStringLiteral("/warehouse_income"));
    }

    void escapeClosesWithoutOpening()
    {
        QuickOpenPalette* palette = openPalette();
        QVERIFY(palette);
        typeSlowly(QStringLiteral("users"));
        key(Qt::Key_Escape);
        QTRY_VERIFY(!DialogFrame::topmost(window_.get()));
        QTest::qWait(50);
        QCOMPARE(router_->currentRoute(), QStringLiteral("/"));
    }

    void nothingBeforeSignInNorTwice()
    {
        signedIn_ = false;
        key(Qt::Key_K, Qt::ControlModifier);
        QTest::qWait(50);
        QVERIFY(!window_->findChild<QuickOpenPalette*>());

        signedIn_ = true;
        QVERIFY(openPalette());
        key(Qt::Key_K, Qt::ControlModifier);
        QTest::qWait(50);
        QCOMPARE(window_->findChildren<QuickOpenPalette*>().size(), 1);
    }

    // The products page's listener hears the window as the products page does. A code scanned while
    // the palette is open reaches neither the listener nor the palette: the input keeps what the
    // user typed, nothing opens, the palette stays.
    void aScanWhileOpenGoesNowhere()
    {
        BarcodeListener listener;
        listener.setListening([this] { return !DialogFrame::topmost(window_.get()); });
        QSignalSpy scans(&listener, &BarcodeListener::scanned);

        // Without the palette the same scan is the listener's: the test would see one that leaked.
        scan(QStringLiteral("4780000000017"));
        QCOMPARE(scans.count(), 1);

        QuickOpenPalette* palette = openPalette();
        QVERIFY(palette);
        typeSlowly(QStringLiteral("cust"));
        scan(QStringLiteral("4780000000017"));
        QTest::qWait(50);
        QCOMPARE(scans.count(), 1);
        QCOMPARE(palette->input()->text(), QStringLiteral("cust"));
        QCOMPARE(palette->list()->currentItem()->text(), QStringLiteral("Customers"));
        QVERIFY(DialogFrame::topmost(window_.get()));
        QVERIFY(palette->isVisible());
        QCOMPARE(router_->currentRoute(), QStringLiteral("/"));

        // Typing goes on as before, and a slow Enter is the user's.
        QTest::qWait(150);
        key(Qt::Key_Return);
        QTRY_COMPARE(router_->currentRoute(), QStringLiteral("/clients"));
    }

private:
    QWindow* handle() const { return window_->windowHandle(); }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(handle(), key, modifiers);
    }

    QuickOpenPalette* openPalette() const
    {
        key(Qt::Key_K, Qt::ControlModifier);
        // Callers check for none: a QTRY macro cannot return from a function that gives a value.
        QuickOpenPalette* palette = nullptr;
        QTest::qWaitFor([&] { return (palette = window_->findChild<QuickOpenPalette*>()) && palette->isVisible(); },
                        2000);
        return palette && palette->isVisible() ? palette : nullptr;
    }

    // A person's pace: each key well after the one before, so none of it looks like a scanner.
    void typeSlowly(const QString& text) const
    {
        for (const QChar letter : text) {
            QTest::qWait(QuickOpenPalette::kScanGapMs + 20);
            QTest::sendKeyEvent(QTest::Click, handle(), Qt::Key_unknown, QString(letter), Qt::NoModifier);
        }
        QTest::qWait(QuickOpenPalette::kScanGapMs + 20);
    }

    // A scanner's pace: digits a few milliseconds apart, then Enter.
    void scan(const QString& code) const
    {
        for (const QChar digit : code) {
            QTest::qWait(5);
            QTest::keyClick(handle(), Qt::Key(Qt::Key_0 + digit.digitValue()));
        }
        QTest::qWait(5);
        key(Qt::Key_Return);
    }

    std::unique_ptr<QWidget> window_;
    std::unique_ptr<Router> router_;
    std::unique_ptr<QuickOpenShortcut> shortcut_;
    bool signedIn_ = true;
};

QTEST_MAIN(QuickOpenPaletteTest)
#include "quick_open_palette_test.moc"
