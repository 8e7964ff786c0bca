// A page fading in over the window's background must look as it would under an opacity effect
// at the same moment, and leave the page as it is once faded in.
#include "screen/page_fade.h"

#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

namespace {

const QColor background(Qt::white);

// The widget paints its Window colour itself; without auto fill a child would show its parent's
// colour instead. It belongs to the parent, or to the caller when the parent is null.
QWidget* filled(const QColor& colour, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

// The page over the background at the given opacity.
QColor mixed(const QColor& page, qreal opacity)
{
    // Red at opacity 0.25 over white: the red channel stays 255, green and blue become 0 * 0.25 +
    // 255 * 0.75 = 191.25, rounded to 191.
    const auto channel = [opacity](int page, int under) { return qRound(page * opacity + under * (1 - opacity)); };
    return QColor(channel(page.red(), background.red()), channel(page.green(), background.green()),
                  channel(page.blue(), background.blue()));
}

// Two steps of leeway per channel absorb the rounding of the opacity and of the painting.
bool near(const QColor& seen, const QColor& expected)
{
    return qAbs(seen.red() - expected.red()) <= 2 && qAbs(seen.green() - expected.green()) <= 2
        && qAbs(seen.blue() - expected.blue()) <= 2;
}

}  // namespace

class PageFadeTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> window;
    QWidget* page = nullptr;

    // The animation is reached through the veil, which must be a direct child of the page. Null
    // when no veil is there, so it also tells whether a fade is on.
    QVariantAnimation* fade() const
    {
        auto* veil = page->findChild<PageFade*>(QString(), Qt::FindDirectChildrenOnly);
        return veil ? veil->findChild<QVariantAnimation*>() : nullptr;
    }
    // Grabbing renders the window with its children, page and veil included, so the window need
    // not be shown.
    QColor seenAt(const QPoint& point) const { return window->grab().toImage().pixelColor(point); }

private slots:
    void init()
    {
        window.reset(filled(background, nullptr));
        window->resize(200, 100);
        page = filled(Qt::red, window.get());
        page->setGeometry(window->rect());
    }

    // The page is a child of the window and goes with it; init() sets the pointer anew before the
    // next test.
    void cleanup() { window.reset(); }

    void thePageIsMixedWithTheBackgroundAsItFadesIn_data()
    {
        QTest::addColumn<int>("elapsed");
        QTest::newRow("start") << 0;
        QTest::newRow("a quarter in") << 250;
        QTest::newRow("half way") << 500;
        QTest::newRow("nearly there") << 900;
    }

    void thePageIsMixedWithTheBackgroundAsItFadesIn()
    {
        QFETCH(int, elapsed);
        PageFade::play(page, background, 1000);
        QVERIFY(fade());
        // Jumps to the moment instead of waiting for it. No event loop runs before the grab, so
        // the animation stays exactly here.
        fade()->setCurrentTime(elapsed);
        const QColor seen = seenAt(QPoint(100, 50));
        QVERIFY2(near(seen, mixed(Qt::red, elapsed / 1000.0)), qPrintable(seen.name()));
    }

    void theVeilGoesOnceFadedIn()
    {
        PageFade::play(page, background, 1000);
        fade()->setCurrentTime(1000);
        // Retried, since the veil may be deleted only when control is back in the event loop.
        QTRY_VERIFY(!page->findChild<PageFade*>());
        QCOMPARE(seenAt(QPoint(100, 50)), QColor(Qt::red));
    }

    void whatThePageAddsOrGrowsToWhileFadingFadesWithIt()
    {
        PageFade::play(page, background, 1000);
        fade()->setCurrentTime(500);
        // Added after play(), so the veil has to cover children that come later: blue at half
        // opacity is seen as about (128, 128, 255).
        filled(Qt::blue, page)->setGeometry(0, 0, 50, 50);
        window->resize(300, 100);
        // No layout ties the page to the window, so it is resized by hand. The point at x = 250
        // below lies outside the 200 pixels the page had when the fade began.
        page->resize(300, 100);
        QVERIFY(near(seenAt(QPoint(25, 25)), mixed(Qt::blue, 0.5)));
        QVERIFY(near(seenAt(QPoint(250, 50)), mixed(Qt::red, 0.5)));
    }

    void playingAgainStartsTheOneVeilOver()
    {
        PageFade::play(page, background, 1000);
        fade()->setCurrentTime(500);
        PageFade::play(page, background, 1000);
        QCOMPARE(page->findChildren<PageFade*>().size(), 1);
        // Back at opacity 0 only the background shows; a fade that had merely gone on would give a
        // half mixed red.
        QVERIFY(near(seenAt(QPoint(100, 50)), background));
    }
};

QTEST_MAIN(PageFadeTest)
#include "page_fade_test.moc"
