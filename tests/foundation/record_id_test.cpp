/*
 * Checks that a RecordId keeps the difference between a number, a text and no id at all on its way
 * in and out. Tables of rows feed fromJson() and fromText(), and each result is both compared with
 * the expected id and written back, so a loss in either direction shows. A last test covers
 * equality, the bool test and construction from an optional.
 */
#include "repository/models/record_id.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// QtTest carries table columns in QVariant, so the type has to be declared before addColumn() and
// QFETCH use it.
Q_DECLARE_METATYPE(RecordId)

char* toString(const RecordId& id)
{
    // The kind is spelled out because RecordId(12) and RecordId("12") would otherwise print alike
    // in a failed comparison. An id of 0 still prints as a number, since number() is tested for
    // having a value.
    const QString shown = id.isNone()   ? QStringLiteral("none")
                          : id.number() ? QStringLiteral("number ") + id.toString()
                                        : QStringLiteral("text \"%1\"").arg(id.toString());
    // QtTest releases this text with delete[], so it must be a heap copy and not a pointer into
    // the temporary byte array.
    return qstrdup(shown.toUtf8().constData());
}

namespace {
const QString uuid = QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
}

// An id read from an answer or a route goes back out exactly as it came: the server tells a
// number from a text, so "12" must never come back as 12.
class RecordIdTest : public QObject {
    Q_OBJECT
private slots:
    void fromJson_data();
    void fromJson();
    void fromText_data();
    void fromText();
    void compare();
};

void RecordIdTest::fromJson_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<RecordId>("id");
    QTest::addColumn<QString>("written"); // the value in a JSON array, as it goes back out
    QTest::newRow("number") << QJsonValue(12) << RecordId(12) << "[12]";
    QTest::newRow("zero is an id") << QJsonValue(0) << RecordId(0) << "[0]";
    QTest::newRow("uuid") << QJsonValue(uuid) << RecordId(uuid) << QString("[\"" + uuid + "\"]");
    QTest::newRow("digits as text stay text") << QJsonValue("12") << RecordId(QStringLiteral("12")) << "[\"12\"]";
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << RecordId() << "[null]";
    // Undefined is what a QJsonObject gives for a key it lacks.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << RecordId() << "[null]";
    QTest::newRow("empty text") << QJsonValue("") << RecordId() << "[null]";
    QTest::newRow("fraction") << QJsonValue(1.5) << RecordId() << "[null]";
    // 3e9 is whole but above the int maximum of 2147483647, so it becomes no id rather than a
    // wrapped number.
    QTest::newRow("beyond int") << QJsonValue(3e9) << RecordId() << "[null]";
    QTest::newRow("object") << QJsonValue(QJsonObject{{"id", 1}}) << RecordId() << "[null]";
}

void RecordIdTest::fromJson()
{
    QFETCH(QJsonValue, value);
    QFETCH(RecordId, id);
    QFETCH(QString, written);
    const RecordId read = RecordId::fromJson(value);
    QCOMPARE(read, id);
    // The array is there so that a bare value can be written as a document; the compact form has
    // no blanks, so the text matches exactly.
    QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonArray{read.toJson()}).toJson(QJsonDocument::Compact)), written);
}

void RecordIdTest::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RecordId>("id");
    QTest::newRow("number") << "12" << RecordId(12);
    QTest::newRow("negative") << "-4" << RecordId(-4);
    QTest::newRow("uuid") << uuid << RecordId(uuid);
    // Text counts as a number only if the number prints back the same: 007 would return as 7, and
    // a route made from it would differ.
    QTest::newRow("leading zero is a text") << "007" << RecordId(QStringLiteral("007"));
    QTest::newRow("plus sign is a text") << "+7" << RecordId(QStringLiteral("+7"));
    QTest::newRow("beyond int is a text") << "3000000000" << RecordId(QStringLiteral("3000000000"));
    QTest::newRow("empty") << "" << RecordId();
}

void RecordIdTest::fromText()
{
    QFETCH(QString, text);
    QFETCH(RecordId, id);
    const RecordId read = RecordId::fromText(text);
    QCOMPARE(read, id);
    // A route made from the id finds the same id.
    QCOMPARE(read.toString(), text);
}

void RecordIdTest::compare()
{
    QVERIFY(RecordId(12) == RecordId(12));
    QVERIFY(RecordId(12) != RecordId(13));
    QVERIFY(RecordId(12) != RecordId(QStringLiteral("12")));
    QVERIFY(RecordId(uuid) == RecordId(QString(uuid)));
    QVERIFY(RecordId() == RecordId(QString()));
    // Zero is a real id: it differs from none and tests true.
    QVERIFY(RecordId() != RecordId(0));
    QVERIFY(!RecordId());
    QVERIFY(RecordId(0));
    QCOMPARE(RecordId(std::optional<int>()), RecordId());
    QCOMPARE(RecordId(std::optional<int>(5)), RecordId(5));
    QCOMPARE(RecordId(5).number(), std::optional<int>(5));
    QVERIFY(!RecordId(uuid).number());
}

QTEST_GUILESS_MAIN(RecordIdTest)
#include "record_id_test.moc"
