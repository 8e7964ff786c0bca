/*
 * Runs the text formatters as plain functions, without any widget. A formatter takes the value
 * before an edit and the value the edit would give, each a text with a caret, and returns the
 * value to keep. Most of the tables go through typeThrough(), which feeds each result back in as
 * the next old value, so a refused character is already gone when the next one comes. Pastes and
 * edits in the middle of a text call a formatter directly, because there the caret matters as
 * well. The last tests cover the small text helpers and the reading of option maps.
 */
#include "utils/forms/input_formatters.h"
#include "utils/forms/input_texts.h"
#include "utils/forms/mask_formatter.h"
#include "utils/forms/option_entry.h"
#include "utils/forms/ip_address_input_formatter.h"

#include <QTest>

// Types `typed` one character at a time through the formatters, the caret at the end, as a user
// typing into an empty field would.
static QString typeThrough(const QList<InputFormatter>& formatters, const QString& typed)
{
    // Starts as an empty field with the caret at 0.
    TextEditValue value;
    for (const QChar c : typed) {
        // The caret stands after the added character, so it equals the new length.
        const TextEditValue next{value.text + c, int(value.text.size()) + 1};
        value = inputFormatters::apply(formatters, value, next);
    }
    return value.text;
}

class InputFormattersTest : public QObject {
    Q_OBJECT
private slots:
    void ipAddressWhileTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // After 192 another digit would make 1921, over 255, so it opens a new group; 168 fills up
        // the same way and the last 1 opens the third.
        QTest::newRow("192 168 1 without points") << "1921681"
                                                  << "192.168.1";
        // 30 still fits, but 300 is over 255, so the last 0 moves into a group of its own.
        QTest::newRow("300 starts a group at the 0") << "300"
                                                     << "30.0";
        QTest::newRow("256 starts a group at the 6") << "256"
                                                     << "25.6";
        QTest::newRow("1000 starts a group at the last 0") << "1000"
                                                           << "100.0";
        // 255 is the largest value a group can hold, and no point is added until a further digit
        // comes.
        QTest::newRow("255 is a group") << "255"
                                        << "255";
        QTest::newRow("typed points are kept") << "10.0.0.1"
                                               << "10.0.0.1";
        QTest::newRow("a fourth point is dropped") << "1.2.3.4."
                                                   << "1.2.3.4";
        QTest::newRow("a fifth group cannot start") << "255255255255"
                                                    << "255.255.255.255";
        // The fourth group holds 25. Both 256 and 259 are over 255 and there is no fifth group to
        // move to, so the 6 and then the 9 are dropped.
        QTest::newRow("past three points an overflowing digit is dropped") << "1.2.3.2569"
                                                                           << "1.2.3.25";
    }
    void ipAddressWhileTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(typeThrough({IpAddressInputFormatter{}}, typed), shown);
    }

    void ipAddressRebuildsAndMovesTheCaretToTheEnd()
    {
        const IpAddressInputFormatter formatter;
        // A digit typed in the middle: the text is rebuilt whole and the caret goes to its end.
        const TextEditValue edited = formatter({QStringLiteral("192.168"), 3}, {QStringLiteral("1952.168"), 3});
        // 1952 is split into 195 and 2, and the caret lands at 9, the length of the new text. The
        // extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(edited, (TextEditValue{QStringLiteral("195.2.168"), 9}));
        // A caret at the start takes the edit as it is, however it reads.
        const TextEditValue atStart{QStringLiteral("999999"), 0};
        QCOMPARE(formatter({QStringLiteral("1"), 1}, atStart), atStart);
    }

    void numberFilteringAndLengthCut_data()
    {
        // 0 stands for no limit: the test then leaves the length formatter out.
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a comma disappears") << 0 << "12,5"
                                            << "125";
        QTest::newRow("several points stay") << 0 << "1.2.3"
                                             << "1.2.3";
        QTest::newRow("letters and blanks disappear") << 0 << "1 a2-b3"
                                                      << "123";
        // In a QRegularExpression \d matches only 0 to 9 unless Unicode properties are switched
        // on, so the Arabic digit is removed like a letter.
        QTest::newRow("non-ASCII digits are not digits") << 0 << QString::fromUtf8("1٣2") << "12";
        // The comma takes up no place for good: "12," is within 4 and is filtered back to 12, then
        // 3 and 4 fit and the 5 is refused.
        QTest::newRow("the cut comes before the filter") << 4 << "12,345"
                                                         << "1234";
    }
    void numberFilteringAndLengthCut()
    {
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QList<InputFormatter> formatters;
        if (maxLength > 0) {
            formatters.append(inputFormatters::lengthLimit(maxLength));
        }
        // Denies runs of anything but digits and points. The formatters run in list order, so the
        // filter sees text that the limit has already passed.
        formatters.append(inputFormatters::denyPattern(QRegularExpression(QStringLiteral("[^\\d.]+"))));
        QCOMPARE(typeThrough(formatters, typed), shown);
    }

    void filterKeepsTheCaretAmongTheKeptCharacters()
    {
        const InputFormatter filter = inputFormatters::denyPattern(QRegularExpression(QStringLiteral("[^\\d.]+")));
        // "1,|5" after pasting ",," before the 5: the caret stays just before the 5.
        QCOMPARE(filter({}, {QStringLiteral("1,,5"), 3}), (TextEditValue{QStringLiteral("15"), 1}));
        // All four characters lie before the caret and two of them are removed, so it moves from 4
        // to 2.
        QCOMPARE(filter({}, {QStringLiteral("ab12"), 4}), (TextEditValue{QStringLiteral("12"), 2}));
    }

    void lengthLimitRefusesAtTheLimitAndCutsAPaste()
    {
        // The old text decides between two cases: if it is already full, the old value comes back
        // whole, caret included; if it is shorter, the new text is cut and the caret is pulled
        // back to the end of what is left.
        const InputFormatter limit = inputFormatters::lengthLimit(3);
        // A character typed in the middle of a full field is refused; the caret stays put.
        QCOMPARE(limit({QStringLiteral("abc"), 1}, {QStringLiteral("axbc"), 2}),
                 (TextEditValue{QStringLiteral("abc"), 1}));
        // A paste into a shorter text is cut to the limit.
        QCOMPARE(limit({QStringLiteral("a"), 1}, {QStringLiteral("awxyz"), 5}),
                 (TextEditValue{QStringLiteral("awx"), 3}));
    }

    void phoneMask_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nine digits grouped 2-3-2-2") << "901234567"
                                                     << "90 123 45 67";
        // Five digits end exactly where the mask has a blank; that blank appears only with the
        // sixth digit.
        QTest::newRow("a partial number has no trailing blank") << "90123"
                                                                << "90 123";
        QTest::newRow("other characters are dropped") << "9a0-1+2"
                                                      << "90 12";
        // The mask has nine places, so the last two of the eleven digits find none.
        QTest::newRow("digits past the mask are dropped") << "90123456789"
                                                          << "90 123 45 67";
    }
    void phoneMask()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QCOMPARE(typeThrough({MaskFormatter(QStringLiteral("00 000 00 00"))}, typed), shown);
        // remove() edits in place, so it works on a copy and leaves the expected text as it was.
        QCOMPARE(MaskFormatter::unmasked(shown), QString(shown).remove(u' '));
    }

    void counterAndFileNameTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty area") << inputTexts::remainingCharacters(0)
                                    << QString::fromUtf8("осталось 1200 символов");
        // 1200 - 1250 = -50: the counter goes below zero instead of stopping there.
        QTest::newRow("1,250 characters")
            << inputTexts::remainingCharacters(1250) << QString::fromUtf8("осталось -50 символов");
        // Backslashes have to count as separators whatever system the test runs on.
        QTest::newRow("Windows path") << inputTexts::fileName(QStringLiteral("C:\\Users\\kassa\\Pictures\\logo.png"))
                                      << "logo.png";
        QTest::newRow("Linux path") << inputTexts::fileName(QStringLiteral("/home/kassa/labels/label.btw"))
                                    << "label.btw";
        // The last separator of either kind ends the folder part, and the name keeps all its dots.
        QTest::newRow("mixed separators") << inputTexts::fileName(QStringLiteral("C:\\a/b\\c.d.txt")) << "c.d.txt";
        QTest::newRow("bare name") << inputTexts::fileName(QStringLiteral("report.xlsx")) << "report.xlsx";
    }
    void counterAndFileNameTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void optionEntriesReadTheirMaps()
    {
        // The second map has no index, which leaves an invalid QVariant in the entry. indexText()
        // turns that into the text "null", the form a radio group compares with.
        const QList<OptionEntry> entries = OptionEntry::fromMaps(
            {{{QStringLiteral("index"), 7}, {QStringLiteral("value"), QStringLiteral("Chilonzor")}},
             {{QStringLiteral("value"), QStringLiteral("Основной склад")}}});
        QCOMPARE(entries.at(0).index, QVariant(7));
        QCOMPARE(entries.at(0).valueText(), QStringLiteral("Chilonzor"));
        QCOMPARE(OptionEntry::indexText(entries.at(0).index), QStringLiteral("7"));
        QCOMPARE(OptionEntry::indexText(entries.at(1).index), QStringLiteral("null"));
    }
};

// Needs no GUI application, since nothing here creates a widget.
QTEST_GUILESS_MAIN(InputFormattersTest)
#include "input_formatters_test.moc"
