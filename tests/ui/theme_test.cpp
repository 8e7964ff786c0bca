/*
 * Checks the theme as it reaches the screen: the bundled headline font, the colour names filled
 * into the style sheet, and the sheet being readable to Qt. The first test applies the theme to
 * the application, and the last one relies on that when it reads the font of a styled label.
 */
#include "components/theme/theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

class ThemeTest : public QObject {
    Q_OBJECT
private slots:
    void bundledHeadlineFontCoversOurLanguages()
    {
        QVERIFY(Theme::apply(*qApp));
        QVERIFY(QFontDatabase::families().contains(Theme::headlineFamily()));
        // Russian and Uzbek headlines come out in Raleway itself, not in a fallback face.
        QFont headline(Theme::headlineFamily());
        headline.setWeight(QFont::Bold);
        headline.setPixelSize(30);
        QTextLayout layout(QString::fromUtf8("Приход Oʻzbekcha"), headline);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Shaped text is split into one run per font, so a letter missing from the headline font
        // would show up as a run with another family name.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            QCOMPARE(run.rawFont().familyName(), Theme::headlineFamily());
        }
    }

    void styleSheetNamesOnlyKnownColours()
    {
        const QString sheet = Theme::styleSheet();
        QVERIFY(!sheet.isEmpty());
        const QRegularExpression leftover(QStringLiteral("@[A-Za-z]"));
        QVERIFY2(!leftover.match(sheet).hasMatch(), qPrintable(leftover.match(sheet).captured()));
        QVERIFY(sheet.contains(QStringLiteral("rgba(0, 186, 136, 255)")));
        // An unknown name is left as it stands, with its @ sign. That is what makes the search for
        // leftovers above able to find a misspelt colour.
        QCOMPARE(Theme::resolveColours(QStringLiteral("a { color: @error; b: @nope }")),
                 QStringLiteral("a { color: rgba(251, 122, 109, 255); b: @nope }"));
    }

    void styleSheetParses()
    {
        // Qt reports an unreadable style sheet as a warning when a widget is first styled.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("(?i)style ?sheet")));
        QLabel label(QStringLiteral("Zentrova"));
        label.setProperty("textStyle", QStringLiteral("displayLarge"));
        // Forces the style to be applied now, without showing the label; otherwise the font read
        // below could still be the default.
        label.ensurePolished();
        QCOMPARE(label.font().family(), Theme::headlineFamily());
        QCOMPARE(label.font().pixelSize(), 30);
    }
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
