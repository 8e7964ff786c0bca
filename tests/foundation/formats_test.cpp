/*
 * Checks number grouping, date formatting and barcode drawing through tables of input and expected
 * output. Each _data method fills the rows and the method of the same name runs once per row. The
 * date rows with timezone conversion hold only in a UTC+5 zone, which initTestCase confirms first.
 * Unusable dates and barcode data are expected to give an empty string rather than an error.
 */
#include "utils/formats.h"
#include "utils/barcode_builder.h"

#include <QTest>
#include <QTimeZone>

class FormatsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void formattedNumber_data();
    void formattedNumber();
    void dateFormats_data();
    void dateFormats();
    void barcode_data();
    void barcode();
};

// Qt Test runs this before the other methods and skips them if it fails, so a wrong zone shows up
// here and not as a series of puzzling date mismatches.
void FormatsTest::initTestCase()
{
    // The zone the tests are written against; the CMake file sets TZ for this test.
    QCOMPARE(QDateTime(QDate(2024, 1, 5), QTime(12, 0), QTimeZone::utc()).toLocalTime().time(), QTime(17, 0));
}

void FormatsTest::formattedNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("zero") << 0.0 << "0" << "0";
    QTest::newRow("below a thousand") << 999.0 << "999" << "999";
    QTest::newRow("thousand") << 1000.0 << "1,000" << "1 000";
    QTest::newRow("million") << 1234567.0 << "1,234,567" << "1 234 567";
    // An exact half separates this rule from rounding to even, which would turn 1234.5 into 1,234.
    QTest::newRow("half rounds away from zero") << 1234.5 << "1,235" << "1 235";
    QTest::newRow("below half rounds down") << 1234.49 << "1,234" << "1 234";
    QTest::newRow("negative") << -1234567.0 << "-1,234,567" << "-1 234 567";
    // Away from zero also holds below zero, so -0.5 becomes -1 and not 0 or -0.
    QTest::newRow("negative half") << -0.5 << "-1" << "-1";
    // 1e20 is above the largest unsigned 64-bit integer, about 1.8e19, so converting through an
    // integer type would not give these digits.
    QTest::newRow("beyond 64-bit") << 1e20 << "100,000,000,000,000,000,000" << "100 000 000 000 000 000 000";
}

void FormatsTest::formattedNumber()
{
    QFETCH(double, value);
    QFETCH(QString, grouped);
    QFETCH(QString, formatted);
    QCOMPARE(formats::numberFormatter(value), grouped);
    QCOMPARE(formats::formattedNumber(value), formatted);
}

void FormatsTest::dateFormats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("timezone");
    QTest::addColumn<QString>("dash");
    QTest::addColumn<QString>("dot");
    // Without timezone: fields as written, or the UTC fields of a time with a zone.
    QTest::newRow("local iso") << "2024-01-05T10:20:30" << false << "2024-01-05 10:20:30" << "05.01.2024 10:20:30";
    QTest::newRow("blank separator") << "2024-01-05 10:20:30" << false << "2024-01-05 10:20:30" << "05.01.2024 10:20:30";
    QTest::newRow("utc designator") << "2024-01-05T10:20:30Z" << false << "2024-01-05 10:20:30" << "05.01.2024 10:20:30";
    // The offset is subtracted: 10:20:30 at +02:00 is 08:20:30 in UTC.
    QTest::newRow("offset becomes utc") << "2024-01-05T10:20:30+02:00" << false << "2024-01-05 08:20:30" << "05.01.2024 08:20:30";
    QTest::newRow("milliseconds") << "2024-01-05T10:20:30.250Z" << false << "2024-01-05 10:20:30" << "05.01.2024 10:20:30";
    QTest::newRow("date only") << "2024-01-05" << false << "2024-01-05 00:00:00" << "05.01.2024 00:00:00";
    // With timezone: the fields are UTC whatever follows the seconds, shown in local time (UTC+5).
    QTest::newRow("tz utc") << "2024-01-05T10:20:30Z" << true << "2024-01-05 15:20:30" << "05.01.2024 15:20:30";
    // Here +03:00 is dropped, so 10:20:30 counts as UTC and five hours are added; honouring it
    // would give 12:20:30.
    QTest::newRow("tz offset ignored") << "2024-01-05T10:20:30+03:00" << true << "2024-01-05 15:20:30" << "05.01.2024 15:20:30";
    QTest::newRow("tz fraction ignored") << "2024-01-05T10:20:30.999999Z" << true << "2024-01-05 15:20:30" << "05.01.2024 15:20:30";
    // 21:00 plus five hours is 02:00 the next day, which carries into the day, month and year.
    QTest::newRow("tz crosses midnight") << "2024-12-31T21:00:00Z" << true << "2025-01-01 02:00:00" << "01.01.2025 02:00:00";
    QTest::newRow("garbage") << "yesterday" << false << "" << "";
    // This has the right shape, but month 13, day 45 and hour 99 are out of range.
    QTest::newRow("tz garbage") << "2024-13-45T99:00:00Z" << true << "" << "";
    QTest::newRow("empty") << "" << true << "" << "";
}

void FormatsTest::dateFormats()
{
    QFETCH(QString, text);
    QFETCH(bool, timezone);
    QFETCH(QString, dash);
    QFETCH(QString, dot);
    QCOMPARE(formats::dateDashTimeFormat(text, timezone), dash);
    QCOMPARE(formats::dateDotTimeFormat(text, timezone), dot);
}

void FormatsTest::barcode_data()
{
    // The enum travels through the table as an int and is cast back in the test, so its type need
    // not be registered with Qt's meta-type system.
    QTest::addColumn<int>("symbology");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("ean-13") << int(BarcodeSymbology::Ean13) << "4600682000013" << true;
    // Twelve digits suffice because the thirteenth follows from them: weights 1 and 3 give 12 + 45
    // = 57, and 3 more reaches 60.
    QTest::newRow("ean-13 without check digit") << int(BarcodeSymbology::Ean13) << "460068200001" << true;
    // Thirteen characters long, so the letters and not the length make it fail.
    QTest::newRow("ean-13 letters") << int(BarcodeSymbology::Ean13) << "46006820ABCD1" << false;
    QTest::newRow("code 128") << int(BarcodeSymbology::Code128) << "ORDER-42" << true;
    QTest::newRow("qr with markup characters") << int(BarcodeSymbology::QrCode) << "<a>&\"" << true;
}

void FormatsTest::barcode()
{
    QFETCH(int, symbology);
    QFETCH(QString, data);
    QFETCH(bool, drawn);
    const QString svg = buildBarcode(static_cast<BarcodeSymbology>(symbology), data);
    QCOMPARE(!svg.isEmpty(), drawn);
    if (drawn) {
        QVERIFY(svg.contains(QLatin1String("<svg")));
        // Requires at least three rectangles, so an SVG with no bars or modules in it does not
        // pass.
        QVERIFY(svg.count(QLatin1String("<rect")) > 2);
        QVERIFY(!svg.contains(QLatin1String("<a>")));  // text is escaped into the markup
    }
}

QTEST_GUILESS_MAIN(FormatsTest)
#include "formats_test.moc"
