#include "config/formats.h"

#include <QTest>

class FormatsTest : public QObject {
    Q_OBJECT
private slots:
    void formattedNumber_data();
    void formattedNumber();
};

void FormatsTest::formattedNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("thousand") << 1000.0 << "1 000";
    QTest::newRow("million") << 1234567.0 << "1 234 567";
}

void FormatsTest::formattedNumber()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formats::formattedNumber(value), expected);
}

QTEST_GUILESS_MAIN(FormatsTest)
#include "formats_test.moc"
