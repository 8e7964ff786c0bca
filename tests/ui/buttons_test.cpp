// A filled button's label that does not fit its width.
#include "components/button/secondary_button.h"
#include "components/theme/theme.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QTest>

class ButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(Theme::apply(*qApp)); }

    void longLabelsEndInAnEllipsis_data()
    {
        // "whole" says whether the label is expected to be shown uncut; it also decides which
        // tooltip is expected.
        QTest::addColumn<bool>("elides");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        QTest::newRow("room enough") << true << 400 << true;
        QTest::newRow("too narrow") << true << 120 << false;
        QTest::newRow("narrower than the ellipsis") << true << 8 << false;
        // As narrow as the second row, yet the label stays whole because shortening was not
        // switched on.
        QTest::newRow("not asked to elide") << false << 120 << true;
    }

    // Shortened, the label fits the room inside the padding and the tooltip holds it whole; the
    // layout may make such a button narrower than its label.
    void longLabelsEndInAnEllipsis()
    {
        QFETCH(bool, elides);
        QFETCH(int, width);
        QFETCH(bool, whole);
        const QString label = QStringLiteral("Yarim tayyor mahsulot");
        SecondaryButton button(label, Theme::color(Theme::primary));
        button.setElidesLabel(elides);
        button.resize(width, 40);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        // Shortening changes only what is drawn: text() keeps the full label.
        QCOMPARE(button.text(), label);
        QCOMPARE(button.shownLabel() == label, whole);
        QCOMPARE(button.toolTip(), whole ? QString() : label);
        if (!whole) {
            // Asks the style for the room inside the padding, as it would be for this very button.
            QStyleOptionButton option;
            option.initFrom(&button);
            const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
            // Shows that the style does keep padding, so the next check is stricter than comparing
            // with the button's width.
            QVERIFY(room < button.width());
            // At 8 pixels the room may come out below zero; it then counts as 0, and only a label
            // without width passes.
            QVERIFY(button.fontMetrics().horizontalAdvance(button.shownLabel()) <= qMax(room, 0));
        }
        // Only a button that shortens may ask for less than its label's width.
        QCOMPARE(button.minimumSizeHint().width() < button.fontMetrics().horizontalAdvance(label), elides);
    }
};

QTEST_MAIN(ButtonsTest)
#include "buttons_test.moc"
