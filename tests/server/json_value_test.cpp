// The value view over an answer's text: it reads what Qt's JSON reads, in any order the readers
// ask, refuses what is not JSON, and shares what repeats within a list.
#include "json_numbers.h"
#include "repository/http/response_data.h"
#include "repository/json/json_fields.h"
#include "repository/models/catalog/product.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <string>
#include <vector>

namespace {

QJsonValue qtReading(const QByteArray& text)
{
    // Qt reads only objects and arrays; a lone scalar is read as the one element of an array.
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]");
    return document.array().first();
}

QJsonValue ourReading(const QByteArray& text)
{
    const auto document = JsonDocument::parse(text);
    if (!document) {
        return QJsonValue(QJsonValue::Undefined);
    }
    return document->root().toQJsonValue();
}

QByteArray productList(const QList<QByteArray>& products)
{
    return R"({"success":true,"data":[)" + products.join(',') + "]}";
}

} // namespace

class JsonValueTest : public QObject {
    Q_OBJECT
private slots:
    void readsWhatQtReads_data();
    void readsWhatQtReads();
    void refusesWhatIsNotJson_data();
    void refusesWhatIsNotJson();
    void bracketsThatDoNotPairAreRefusedAtOnce_data();
    void bracketsThatDoNotPairAreRefusedAtOnce();
    void longListsAreCountedAsTheyAreParsed_data();
    void longListsAreCountedAsTheyAreParsed();
    void readsInAnyOrder();
    void aBrokenListFailsItsReading();
    void plainKeysFindEscapedOnes();
    void aMemberIsFoundByItsWholeKey_data();
    void aMemberIsFoundByItsWholeKey();
    void repeatedRecordsAndTextsAreShared();
    void manyRecordsAndNamesAProductRepeatsAreShared();
    void anAcceptedAnswerIsNotSearchedForFieldErrors_data();
    void anAcceptedAnswerIsNotSearchedForFieldErrors();
    void textsKeptWithoutRoomAfterThem();
};

void JsonValueTest::readsWhatQtReads_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("nested") << QByteArray(R"({"a":{"b":[1,{"c":null}],"d":true},"e":[[],{}],"f":false})");
    QTest::newRow("blanks everywhere") << QByteArray(" {\n\t\"a\" :\r\n [ 1 , 2.5 , \"x\" ] ,\"b\" : { } } \n");
    QTest::newRow("escapes in texts and keys")
        << QByteArray(R"({"a\"b":"q\"\\\/\b\f\n\r\t","c\/d":"\u00e9\u0416\ud83d\ude00","":""})");
    QTest::newRow("characters of every length in UTF-8")
        << QByteArray("[\"Sut\",\"Молоко 1\",\"Go\u2019sht €5\",\"Tea 😀 🍵\",\"\xef\xbb\xbf BOM\",\"ё\\nж\"]");
    QTest::newRow("texts beside structure") << QByteArray(R"(["a,b","{[","]}",":"," "])");
    QTest::newRow("numbers") << QByteArray(R"([0,-0,1,-1,9223372036854775807,-9223372036854775808,18446744073709551615,)"
                                           R"(123456789012345678901234567890,1.5,-2.5e3,1E-2,0.1])");
    // Found by fuzzing: a fraction whose whole part alone is past what a double holds exactly.
    QTest::newRow("long fraction") << QByteArray(R"({"":[9999999998999999.99,99]})");
    // Found by fuzzing: simdjson's own reading of fractions past nineteen digits is wrong.
    QTest::newRow("fractions of many digits")
        << QByteArray(R"([0.4993499649989299999999,0.1234567890123456789012,-0.1234567890123456789012e-3,)"
                      R"(96996899999999,12345678901234567890.5,0.49934996499892999])");
    QTest::newRow("duplicate keys: the last one") << QByteArray(R"({"a":1,"a":2})");
    QTest::newRow("lone number") << QByteArray(" 42 ");
    QTest::newRow("lone text") << QByteArray(R"("x\ny")");
    QTest::newRow("lone null") << QByteArray("null");
    QTest::newRow("lone true") << QByteArray("true");
    QTest::newRow("empty array") << QByteArray("[]");
}

void JsonValueTest::readsWhatQtReads()
{
    QFETCH(QByteArray, text);
    QCOMPARE(numbersAsDoubles(ourReading(text)), numbersAsDoubles(qtReading(text)));
}

void JsonValueTest::refusesWhatIsNotJson_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("two scalars") << QByteArray("1 2");
    QTest::newRow("scalar and a bracket") << QByteArray("1]");
    QTest::newRow("misspelt literal") << QByteArray("tru");
    QTest::newRow("literal inside") << QByteArray("[nul]");
    QTest::newRow("cut off") << QByteArray(R"({"a":[1,2)");
    QTest::newRow("missing colon") << QByteArray(R"({"a" 1})");
    QTest::newRow("trailing comma") << QByteArray(R"({"a":1,})");
    QTest::newRow("empty element") << QByteArray("[1,,2]");
    QTest::newRow("unknown escape") << QByteArray(R"(["\x"])");
    QTest::newRow("lone high surrogate") << QByteArray(R"(["\ud800"])");
    QTest::newRow("lone low surrogate") << QByteArray(R"(["\udc00x"])");
    QTest::newRow("key that is no text") << QByteArray(R"({1:2})");
    QTest::newRow("number with letters") << QByteArray("[12ab]");
    QTest::newRow("not UTF-8") << QByteArray("[\"\xff\"]");
    QTest::newRow("control character in a text") << QByteArray("[\"a\x01\"]");
    QTest::newRow("too deep") << QByteArray(2000, '[') + QByteArray(2000, ']');
    // Found by fuzzing: a text followed by a colon was taken for a key, and the walk ran on past
    // its object (5 KB of such members kept the reader for seconds, and were read as if JSON).
    QTest::newRow("colon after a text") << QByteArray(R"({"a":{"b":"1":"c":0},"d":2})");
    QTest::newRow("colon after a text in a list") << QByteArray(R"({"a":["b":1],"d":2})");
    QTest::newRow("colon after a number") << QByteArray(R"({"a":{"b":1:"c":0},"d":2})");
    QTest::newRow("colon after an object") << QByteArray(R"({"a":{"b":{}:"c"},"d":2})");
}

void JsonValueTest::refusesWhatIsNotJson()
{
    QFETCH(QByteArray, text);
    // Refused when parsed, or at the latest when the whole value is read.
    const auto document = JsonDocument::parse(text);
    if (document) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, document->root().toQJsonValue());
    }
}

void JsonValueTest::bracketsThatDoNotPairAreRefusedAtOnce_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("parsed");
    QTest::newRow("object closed as a list") << QByteArray(R"({"a":[1}])") << false;
    QTest::newRow("list closed as an object") << QByteArray(R"([{"a":1]})") << false;
    QTest::newRow("inner object closed as a list") << QByteArray(R"({"a":{"b":1]})") << false;
    QTest::newRow("one closed too many") << QByteArray(R"({"a":{"b":1}}})") << false;
    // Found by fuzzing: members that run on past their object's end kept the reader walking for
    // minutes over 2 KB.
    QTest::newRow("members past the end")
        << QByteArray(R"({"success":true,"data":[{"id":1,"u":{"uuid":"u","n":"c":{"ie":null}],"p":"\"x",)"
                      R"("t":{"uuid":"u","n":"c":{"ie":null}],"q":7,"u":{"uuid":"u","n":"c":{"ie":null}]}]})")
        << false;
    QTest::newRow("brackets inside texts do not count") << QByteArray(R"({"a":"]}","b":["{\"["]})") << true;
    // The text is taken 64 bytes at a time: escapes and strings that run over a block's end.
    const QByteArray upTo63 = R"({"a":")" + QByteArray(57, 'x'); // the next byte is the 64th
    QTest::newRow("escaped quote over a block's end") << upTo63 + R"(\"]}"})" << true;
    QTest::newRow("even run of backslashes to a block's end") << upTo63.chopped(1) + R"(\\"})" << true;
    QTest::newRow("odd run of backslashes to a block's end") << upTo63.chopped(2) + R"(\\\"]"})" << true;
    QTest::newRow("brackets in a string that runs over a block's end") << upTo63 + QByteArray(70, '[') + R"("})" << true;
}

void JsonValueTest::bracketsThatDoNotPairAreRefusedAtOnce()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, parsed);
    QString error;
    const auto document = JsonDocument::parse(text, &error);
    QCOMPARE(document.has_value(), parsed);
    QCOMPARE(error.isEmpty(), parsed);
    if (document) {
        QCOMPARE(document->root().toQJsonValue(), qtReading(text));
    }
}

void JsonValueTest::longListsAreCountedAsTheyAreParsed_data()
{
    // The list is member "list" of the root; elements are what repeats in it.
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("elements");
    QTest::addColumn<int>("counted");
    QTest::newRow("numbers") << QByteArray("1") << 1024 << 1024;
    QTest::newRow("one short of long") << QByteArray("1") << 1023 << 0;
    QTest::newRow("records: their commas are their own")
        << QByteArray(R"({"id":1,"tags":[1,2],"unit":{"a":"b"}})") << 2000 << 2000;
    QTest::newRow("texts with commas, brackets and escaped quotes")
        << QByteArray(R"("a,b],[\",\",")") << 1500 << 1500;
    // Elements of 5 bytes and their commas fall on every place of a 64-byte block in turn.
    QTest::newRow("over blocks' ends") << QByteArray(R"("a,")") << 3001 << 3001;
    QTest::newRow("short lists inside a long one") << QByteArray("[1,2,3]") << 1100 << 1100;
}

void JsonValueTest::longListsAreCountedAsTheyAreParsed()
{
    QFETCH(QByteArray, element);
    QFETCH(int, elements);
    QFETCH(int, counted);
    QByteArrayList list;
    for (int i = 0; i < elements; ++i) {
        list << element;
    }
    const QByteArray text = R"({"before":[1,2],"list":[)" + list.join(',') + R"(],"after":{"x":","}})";
    const auto document = JsonDocument::parse(text);
    QVERIFY(document);
    const JsonValue listValue = *document->root().member("list");
    QCOMPARE(listValue.countedElements(), std::size_t(counted));
    std::size_t walked = 0;
    listValue.forEachElement([&walked](const JsonValue&) { ++walked; });
    QCOMPARE(walked, std::size_t(elements));
    QCOMPARE(document->root().member("before")->countedElements(), std::size_t(0));
}

void JsonValueTest::readsInAnyOrder()
{
    const auto document = JsonDocument::parse(
        R"({"first":{"x":1,"y":[10,20]},"scalar":"s","list":[{"k":"a"},{"k":"b"}],"last":{"z":true}})");
    QVERIFY(document);
    const JsonValue root = document->root();
    const JsonValue first = *root.member("first");
    const JsonValue scalar = *root.member("scalar");
    const JsonValue last = *root.member("last");
    const JsonValue list = *root.member("list");

    // Later members first, then an earlier one, then inside it, then the scalar kept meanwhile.
    QCOMPARE(last.member("z")->boolean(), std::optional<bool>(true));
    QCOMPARE(first.member("y")->toQJsonValue(), QJsonValue(QJsonArray{10, 20}));
    QCOMPARE(first.member("x")->integer(), std::optional<qint64>(1));
    QCOMPARE(scalar.text(), std::optional<QString>("s"));

    // Elements read while other values are read between them, and the list read twice.
    QStringList seen;
    list.forEachElement([&](const JsonValue& element) {
        seen << *element.member("k")->text();
        (void)element.toQJsonValue();
        seen << *element.member("k")->text();
    });
    list.forEachElement([&](const JsonValue& element) { seen << *element.member("k")->text(); });
    QCOMPARE(seen, (QStringList{"a", "a", "b", "b", "a", "b"}));

    // Members of a record read out of their written order, nested records between them.
    const JsonFields fields(root, "test");
    QCOMPARE(fields.requiredText("scalar"), QString("s"));
    QCOMPARE(fields.requiredValue("last").toQJsonValue(), QJsonValue(QJsonObject{{"z", true}}));
    QCOMPARE(fields.requiredValue("first").member("x")->integer(), std::optional<qint64>(1));
    QCOMPARE(fields.requiredText("scalar"), QString("s"));
    QCOMPARE(root.toQJsonValue(), qtReading(R"({"first":{"x":1,"y":[10,20]},"scalar":"s",)"
                                           R"("list":[{"k":"a"},{"k":"b"}],"last":{"z":true}})"));
}

void JsonValueTest::aBrokenListFailsItsReading()
{
    // The parse sees a whole text; the fault lies in the second product, found when it is read.
    const auto document = JsonDocument::parse(productList({R"({"id":1})", R"({"id":2 "name_uz":"x"})"}));
    QVERIFY(document);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, ResponseData<QList<Product>>::read(document->root()));
    // The cursor stopped inside the fault: the document stays refused, it does not read garbage.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, document->root().toQJsonValue());
}

void JsonValueTest::plainKeysFindEscapedOnes()
{
    const auto document = JsonDocument::parse(R"({"id":1,"n\u0061me_uz":"Non","name_ru":"\u0425\u043b\u0435\u0431"})");
    QVERIFY(document);
    const Product product = Product::read(document->root());
    QCOMPARE(product.nameUz, QString("Non"));
    QCOMPARE(product.nameRu, QString("Хлеб"));
}

void JsonValueTest::aMemberIsFoundByItsWholeKey_data()
{
    QTest::addColumn<int>("length");
    // Keys are compared a piece of eight or four letters at a time, the last piece overlapping.
    for (const int length : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 24}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 letters").arg(length))) << length;
    }
}

void JsonValueTest::aMemberIsFoundByItsWholeKey()
{
    QFETCH(int, length);
    // Beside the key asked for: keys of its length that differ from it in one letter, first, in the
    // middle or last, and the key one letter shorter and one longer.
    const std::string key(std::size_t(length), 'k');
    std::vector<std::string> others;
    for (const int at : {0, length / 2, length - 1}) {
        std::string other = key;
        other[std::size_t(at)] = 'x';
        others.push_back(other);
    }
    others.push_back(key.substr(0, key.size() - 1));
    others.push_back(key + "k");
    QByteArray text = "{";
    for (std::size_t i = 0; i < others.size(); ++i) {
        text += "\"" + QByteArray::fromStdString(others[i]) + "\":" + QByteArray::number(int(i)) + ",";
    }
    text += "\"" + QByteArray::fromStdString(key) + "\":100}";
    const auto document = JsonDocument::parse(text);
    QVERIFY(document);
    const JsonFields json(document->root(), "keys");
    QCOMPARE(json.requiredInt(key.c_str()), 100);
    for (std::size_t i = 0; i < others.size(); ++i) {
        QCOMPARE(json.requiredInt(others[i].c_str()), int(i));
    }
    QVERIFY(!json.has((key + "kk").c_str()));
}

void JsonValueTest::repeatedRecordsAndTextsAreShared()
{
    const QByteArray kitchen = R"({"id":1,"filial_id":1,"name_ru":"Кухня"})";
    QList<QByteArray> products;
    for (int id = 1; id <= 200; ++id) {
        // The same department text under most products; another department of the same id,
        // named otherwise; one written with other blanks.
        const QByteArray department = id == 7    ? QByteArray(R"({"id":1,"filial_id":1,"name_ru":"Бар"})")
                                      : id == 8 ? QByteArray(R"({ "id":1, "filial_id":1, "name_ru":"Кухня" })")
                                                : kitchen;
        products << R"({"id":)" + QByteArray::number(id) + R"(,"name_uz":"n)" + QByteArray::number(id) +
                        R"(","department":)" + department + R"(,"ikpu_code":"10899001001000000"})";
    }
    const auto document = JsonDocument::parse(productList(products));
    QVERIFY(document);
    const QList<Product> list = *ResponseData<QList<Product>>::read(document->root()).data;
    QCOMPARE(list.size(), 200);

    QCOMPARE(list[0].department, list[199].department);
    QCOMPARE(list[6].department->nameRu, QString("Бар"));
    QVERIFY(list[7].department != list[0].department);
    QCOMPARE(*list[7].department, *list[0].department);

    // Texts that repeat share their characters; those that do not are each their own.
    QCOMPARE(list[0].ikpuCode->constData(), list[199].ikpuCode->constData());
    QCOMPARE(list[199].nameUz, QString("n200"));
    QCOMPARE(list[150].nameUz, QString("n151"));
}

// More distinct records than the sharing table starts with room for, each under several products,
// some of one id under two names; names a product repeats in its languages.
void JsonValueTest::manyRecordsAndNamesAProductRepeatsAreShared()
{
    constexpr int kDepartments = 40;
    QList<QByteArray> products;
    QList<QString> departments;
    for (int id = 1; id <= 300; ++id) {
        const int department = (id * 7) % kDepartments;
        const QByteArray name = (id % 3 == 2 ? "Бар " : "Кухня ") + QByteArray::number(department);
        departments << QString::fromUtf8(name);
        const QByteArray single = "Чай " + QByteArray::number(id);
        products << R"({"id":)" + QByteArray::number(id) + R"(,"name_uz":")" + single + R"(","name_ru":")" + single +
                        R"(","name_en":"Tea","name":")" + single + R"(","department":{"id":)" +
                        QByteArray::number(department) + R"(,"filial_id":1,"name_ru":")" + name + R"("}})";
    }
    const auto document = JsonDocument::parse(productList(products));
    QVERIFY(document);
    const QList<Product> list = *ResponseData<QList<Product>>::read(document->root()).data;
    QCOMPARE(list.size(), 300);
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].department->nameRu, departments[i]);
        for (int j = 0; j < i; ++j) {
            QCOMPARE(list[j].department == list[i].department, departments[j] == departments[i]);
        }
        QCOMPARE(list[i].nameRu, QStringLiteral("Чай %1").arg(i + 1));
        QCOMPARE(*list[i].name, list[i].nameRu);
    }
    // The names a product repeats are one text, not copies of it.
    QCOMPARE(list[299].nameRu.constData(), list[299].nameUz.constData());
    QCOMPARE(list[299].name->constData(), list[299].nameUz.constData());
}

void JsonValueTest::anAcceptedAnswerIsNotSearchedForFieldErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("errors");
    QTest::newRow("refusal with field errors") << QByteArray(R"({"success":false,"errors":{"name":["taken"]}})") << true;
    QTest::newRow("no success with field errors") << QByteArray(R"({"errors":{"name":["taken"]}})") << true;
    QTest::newRow("accepted, errors after the data")
        << QByteArray(R"({"success":true,"data":[],"errors":{"name":["taken"]}})") << false;
}

void JsonValueTest::anAcceptedAnswerIsNotSearchedForFieldErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, errors);
    const auto document = JsonDocument::parse(text);
    QVERIFY(document);
    QCOMPARE(Envelope::read(document->root()).errors.has_value(), errors);
}

void JsonValueTest::textsKeptWithoutRoomAfterThem()
{
    // A text with no spare capacity after it is copied for the parser, which reads past the end;
    // one from raw data is not owned at all. Both must read the same.
    const char raw[] = R"({"a":"b"})";
    const QByteArray borrowed = QByteArray::fromRawData(raw, qsizetype(sizeof raw - 1));
    QByteArray exact(raw);
    exact.squeeze();
    for (const QByteArray& text : {borrowed, exact}) {
        const auto document = JsonDocument::parse(text);
        QVERIFY(document);
        QCOMPARE(document->root().member("a")->text(), std::optional<QString>("b"));
    }
}

QTEST_GUILESS_MAIN(JsonValueTest)
#include "json_value_test.moc"
