/*
 * Applies the theme to the running application and checks what comes out: the glyphs a headline is
 * drawn with, the finished style sheet, the replacement of @names by colours, and the font a
 * styled label ends up with. Test functions run in the order declared, and the last one needs the
 * theme that the first one applied, since it applies none itself.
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
        // A layout is split into runs by font, so a character missing from the headline font would
        // show up as a run of another family.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            QCOMPARE(run.rawFont().familyName(), Theme::headlineFamily());
        }
    }

    void styleSheetNamesOnlyKnownColours()
    {
        const QString sheet = Theme::styleSheet();
        QVERIFY(!sheet.isEmpty());
        // Unknown names are left as they stand, so an @ followed by a letter marks one.
        const QRegularExpression leftover(QStringLiteral("@[A-Za-z]"));
        QVERIFY2(!leftover.match(sheet).hasMatch(), qPrintable(leftover.match(sheet).captured()));
        QVERIFY(sheet.contains(QStringLiteral("rgba(0, 186, 136, 255)")));
    }

    void colourNamesAreResolved_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("resolved");
        const QString error = QStringLiteral("rgba(251, 122, 109, 255)");
        QTest::newRow("known and unknown") << QStringLiteral("a { color: @error; b: @nope }")
                                           << QStringLiteral("a { color: %1; b: @nope }").arg(error);
        QTest::newRow("side by side") << QStringLiteral("@error@error") << error + error;
        // A name is read to its end before it is looked up, so @error is not replaced inside
        // @errors or @error2.
        QTest::newRow("a longer name is another name") << QStringLiteral("@error2 @errors") << QStringLiteral("@error2 @errors");
        QTest::newRow("no name after the sign") << QStringLiteral("a@ @1error @") << QStringLiteral("a@ @1error @");
        QTest::newRow("at the very end") << QStringLiteral("color:@error") << QStringLiteral("color:") + error;
    }

    void colourNamesAreResolved()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, resolved);
        QCOMPARE(Theme::resolveColours(sheet), resolved);
    }

    void styleSheetParses()
    {
        // Qt reports an unreadable style sheet as a warning when a widget is first styled.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("(?i)style ?sheet")));
        QLabel label(QStringLiteral("Zentrova"));
        // Set before the label is polished, because that is when the sheet's selectors are matched
        // against properties.
        label.setProperty("textStyle", QStringLiteral("displayLarge"));
        label.ensurePolished();
        QCOMPARE(label.font().family(), Theme::headlineFamily());
        QCOMPARE(label.font().pixelSize(), 30);
    }
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
