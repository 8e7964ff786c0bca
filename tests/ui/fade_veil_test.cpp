// A widget fading in or out over what is behind it must look as it would under an opacity effect
// at the same moment, and be left as it is once faded in.
#include "components/custom_block/fade_veil.h"

#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

namespace {

// A child widget paints no background of its own by default, so auto-fill is what makes the colour
// show. A given parent owns the result; with null the caller does.
QWidget* filled(const QColor& colour, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

// The colour seen where `front` lies over `under` at the given opacity.
QColor mixed(const QColor& front, const QColor& under, qreal opacity)
{
    // Each channel is blended linearly: red over white at 0.25 keeps red at 255 and gives green
    // and blue 255 * 0.75 = 191.
    const auto channel = [opacity](int front, int under) { return qRound(front * opacity + under * (1 - opacity)); };
    return QColor(channel(front.red(), under.red()), channel(front.green(), under.green()),
                  channel(front.blue(), under.blue()));
}

// Allows two steps per channel for rounding. The margin must stay below 4: at 0.016, red over
// white moves green only from 255 to 251, and that has to differ from no fade at all.
bool near(const QColor& seen, const QColor& expected)
{
    return qAbs(seen.red() - expected.red()) <= 2 && qAbs(seen.green() - expected.green()) <= 2
        && qAbs(seen.blue() - expected.blue()) <= 2;
}

}  // namespace

// Fades last 1000 ms, so elapsed / 1000 is the progress. The animation is moved by hand rather
// than timed, and a pixel of the grabbed window is then compared.
class FadeVeilTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QWidget> window;
    QWidget* widget = nullptr;

    QVariantAnimation* fade() const
    {
        auto* veil = widget->findChild<FadeVeil*>(QString(), Qt::FindDirectChildrenOnly);
        return veil ? veil->findChild<QVariantAnimation*>() : nullptr;
    }
    QColor seenAt(const QPoint& point) const { return window->grab().toImage().pixelColor(point); }

private slots:
    void init()
    {
        window.reset(filled(Qt::white, nullptr));
        window->resize(200, 100);
        widget = filled(Qt::red, window.get());
        widget->setGeometry(window->rect());
    }

    void cleanup() { window.reset(); }

    // The opacity is the widget's own share: elapsed / 1000 going in, 1 minus that going out.
    void theWidgetIsMixedWithWhatIsBehindItAsItFades_data()
    {
        QTest::addColumn<bool>("in");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("in, start") << true << 0 << 0.0;
        QTest::newRow("in, a quarter") << true << 250 << 0.25;
        QTest::newRow("in, nearly there") << true << 900 << 0.9;
        QTest::newRow("out, start") << false << 0 << 1.0;
        QTest::newRow("out, half way") << false << 500 << 0.5;
        QTest::newRow("out, at the end it stays hidden") << false << 1000 << 0.0;
    }

    void theWidgetIsMixedWithWhatIsBehindItAsItFades()
    {
        QFETCH(bool, in);
        QFETCH(int, elapsed);
        QFETCH(qreal, opacity);
        in ? FadeVeil::fadeIn(widget, window.get(), 1000) : FadeVeil::fadeOut(widget, window.get(), 1000);
        QVERIFY(fade());
        fade()->setCurrentTime(elapsed);
        const QColor seen = seenAt(QPoint(100, 50));
        QVERIFY2(near(seen, mixed(Qt::red, Qt::white, opacity)), qPrintable(seen.name()));
    }

    // A page's style sheet background (a gradient) is what a card standing on it fades over.
    void aStyledBackgroundBehindIsPaintedWhereTheWidgetLies()
    {
        // With the white fill off, only the style sheet paints the window; the #page selector
        // keeps the gradient from reaching the red child.
        window->setAutoFillBackground(false);
        window->setAttribute(Qt::WA_StyledBackground);
        window->setObjectName(QStringLiteral("page"));
        window->setStyleSheet(QStringLiteral("#page { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, "
                                             "stop: 0 #000000, stop: 1 #FFFFFF); }"));
        widget->setGeometry(150, 0, 50, 100);
        // Hidden for one grab, to read the gradient alone at a point the widget covers.
        widget->hide();
        const QColor behind = seenAt(QPoint(175, 50));
        widget->show();
        // x 175 of 200 lies 0.875 along the gradient, about 223, and half of that under red gives
        // green about 112. A gradient started at the widget's own left edge would be about 32
        // there and give 16.
        QVERIFY2(behind.red() > 150 && behind.red() < 250, qPrintable(behind.name()));
        FadeVeil::fadeIn(widget, window.get(), 1000);
        fade()->setCurrentTime(500);
        QVERIFY(near(seenAt(QPoint(175, 50)), mixed(Qt::red, behind, 0.5)));
    }

    void theVeilGoesOnceFadedIn()
    {
        FadeVeil::fadeIn(widget, window.get(), 1000);
        fade()->setCurrentTime(1000);
        QTRY_VERIFY(!widget->findChild<FadeVeil*>());
        QCOMPARE(seenAt(QPoint(100, 50)), QColor(Qt::red));
    }

    void whatTheWidgetAddsOrGrowsToWhileFadingFadesWithIt()
    {
        FadeVeil::fadeIn(widget, window.get(), 1000);
        fade()->setCurrentTime(500);
        // A new child stacks above its older siblings, the veil among them, yet must still come
        // out half mixed: blue over white gives (128, 128, 255).
        filled(Qt::blue, widget)->setGeometry(0, 0, 50, 50);
        window->resize(300, 100);
        widget->resize(300, 100);
        QVERIFY(near(seenAt(QPoint(25, 25)), mixed(Qt::blue, Qt::white, 0.5)));
        QVERIFY(near(seenAt(QPoint(250, 50)), mixed(Qt::red, Qt::white, 0.5)));
    }

    // The next frame shows the fade's first step, not one frame more of what it fades from: a card
    // fading in is already in the first frame drawn.
    void aFadeStartsAtItsFirstStep_data()
    {
        QTest::addColumn<bool>("in");
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("in") << true << 0.016;
        QTest::newRow("out") << false << 0.984;
    }

    void aFadeStartsAtItsFirstStep()
    {
        QFETCH(bool, in);
        QFETCH(qreal, opacity);
        in ? FadeVeil::fadeIn(widget, window.get(), 1000) : FadeVeil::fadeOut(widget, window.get(), 1000);
        // No time is set here: the fade itself must already stand at 16 ms, 0.016 of its length,
        // before the event loop runs.
        QCOMPARE(fade()->currentTime(), 16);
        const QColor seen = seenAt(QPoint(100, 50));
        QVERIFY2(near(seen, mixed(Qt::red, Qt::white, opacity)), qPrintable(seen.name()));
        QVERIFY2(seen != QColor(in ? Qt::white : Qt::red), qPrintable(seen.name()));
    }

    void fadingAgainStartsTheOneVeilOver()
    {
        FadeVeil::fadeIn(widget, window.get(), 1000);
        fade()->setCurrentTime(500);
        FadeVeil::fadeIn(widget, window.get(), 1000);
        // The second call must neither add another veil nor carry on from 0.5.
        QCOMPARE(widget->findChildren<FadeVeil*>().size(), 1);
        QVERIFY(near(seenAt(QPoint(100, 50)), mixed(Qt::red, Qt::white, 0.016)));
    }
};

QTEST_MAIN(FadeVeilTest)
#include "fade_veil_test.moc"
