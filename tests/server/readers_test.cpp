// The readers' rules at their edges, as a table of JSON fixtures: required members fail the whole
// read, defaults of absent members, "real from text", branch by id, and what the writers give back.
#include "repository/models/catalog/known_branches.h"
#include "repository/models/action/inventory.h"
#include "repository/models/action/invoice.h"
#include "repository/models/action/invoice_filial.h"
#include "repository/models/action/pending_income_row.h"
#include "repository/models/action/storage.h"
#include "repository/models/catalog/client.h"
#include "repository/models/catalog/menu.h"
#include "repository/models/catalog/tables.h"
#include "repository/models/catalog/user.h"
#include "repository/models/report/orders.h"
#include "repository/models/report/shifts.h"
#include "repository/http/response_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Reads json with the row's reader and checks the record; none means the read must fail.
using Check = std::function<void(const JsonValue&)>;

// A reader that throws fails the row as well, since nothing here catches the exception and it
// leaves the test function before check sees a record. Callers have to name Record, because it
// can't be deduced from a lambda.
template <class Record> Check expect(std::function<void(const Record&)> check)
{
    return [check](const JsonValue& value) { check(Record::read(value)); };
}

// The row passes on a JsonReadError alone: a read that returns a record, or throws some other
// type, fails it.
template <class Record> Check fails()
{
    return [](const JsonValue& value) { QVERIFY_THROWS_EXCEPTION(JsonReadError, Record::read(value)); };
}

// A complete object, pasted as the value of "user" into the order and shift fixtures. It has no
// patronymic, and the order row relies on that to check that an absent one reads as empty text.
const char* user = R"({"uuid":"u","userName":"ali","firstName":"A","surname":"B",)"
                   R"("company":{"id":1,"name":"S","address":"a","inn":"1","type":"store"}})";

} // namespace

// Qt Test pairs records with records_data and envelope with envelope_data by name, so both halves
// must be renamed together. It calls init before every data row, not just once per function, so
// each row starts with a fresh branch list.
class ReadersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void records_data();
    void records();
    void envelope_data();
    void envelope();
    void writers();

private:
    // The branches an answer would be read with: records bound to a branch find theirs here.
    std::unique_ptr<KnownBranches> known_;
};

void ReadersTest::init()
{
    // One list at a time: the previous one goes first, or its end would undo the new one.
    known_.reset();
    // Branch 1 is the only one loaded. Fixtures that name branch 2 or 9 count on it being absent,
    // so adding those ids here would break the rows that expect a failure.
    known_ = std::make_unique<KnownBranches>(QList<Filial>{Filial{1, "Markaz", "Центр", "Centre"}});
}

void ReadersTest::records_data()
{
    QTest::addColumn<QByteArray>("json");
    // The name and type must match the QFETCH in records() exactly, as Qt Test compares them at
    // run time.
    QTest::addColumn<Check>("check");
    // The QByteArray parameter does real work: a bare literal streamed into newRow would be stored
    // as a QString and would not match the json column.
    auto row = [](const char* name, const QByteArray& json, Check check) { QTest::newRow(name) << json << check; };

    // Three outcomes for members without a usable value: the absent type becomes 1, the price
    // "abc" becomes none, and the absent name becomes empty text. None of them fails the read.
    row("product without type is a stuff; price text that is no number is none", R"({"id":1,"price":"abc"})",
        expect<Product>([](const Product& p) {
            QCOMPARE(p.type, 1);
            QCOMPARE(p.price, std::nullopt);
            QCOMPARE(p.nameUz, QString());
            QVERIFY(p.attributes.isEmpty());
            QCOMPARE(p.itemsConsumption, false);
        }));
    // The leading blank in " 12.5" is part of the case: the text still has to give 12.5.
    row("product price as text and as number read alike", R"({"id":1,"price":" 12.5","type":2})",
        expect<Product>([](const Product& p) {
            QCOMPARE(p.price, std::optional<double>(12.5));
            QCOMPARE(p.type, 2);
        }));
    // Numbers given as text are read at depth too: the storage amount "1.5" gives 1.5 and the
    // structure amount "0.25" gives 0.25. The null name_uz of the measurement reads as empty text,
    // just like an absent name.
    row("product with its nested records",
        R"({"id":3,"name_uz":"Non","name_ru":"Хлеб","name_en":"Bread","department":{"id":2,"filial_id":1,"name_ru":"Кухня"},)"
        R"("measurement":{"id":4,"name_ru":"кг","name_uz":null},"storage":{"id":9,"amount":"1.5","type":2,"default_amount":3},)"
        R"("structure":[{"id":1,"product":{"id":5,"type":1},"amount":"0.25"}],)"
        R"("attributes":[{"id":1,"name":"size","values":[{"id":1,"name":"XL"}]}],"items_consumption":true})",
        expect<Product>([](const Product& p) {
            QCOMPARE(p.department->nameRu, QString("Кухня"));
            QCOMPARE(p.measure->nameUz, QString());
            QCOMPARE(p.storage->amount, 1.5);
            QCOMPARE(p.structure->first().product->id, 5);
            QCOMPARE(p.structure->first().amount, 0.25);
            QCOMPARE(p.attributes.first().values->first().name, QString("XL"));
            // getProp takes the JSON member name and tells an unknown name apart from an empty
            // value: name_en gives "Bread", name_de gives none.
            QCOMPARE(p.getProp("name_en"), std::optional<QString>("Bread"));
            QCOMPARE(p.getProp("name_de"), std::nullopt);
        }));
    // Conversion from text does not reach ids, and names are not made from numbers: "5" as an id
    // and 7 as a name both fail, although " 12.5" passes as a price.
    row("product without id", R"({"name_uz":"x"})", fails<Product>());
    row("product id as text", R"({"id":"5"})", fails<Product>());
    row("product with a name that is a number", R"({"id":5,"name_ru":7})", fails<Product>());
    // A failure inside a nested record fails the outer one; the product's own id 5 is fine here.
    row("product whose department lacks filial_id", R"({"id":5,"department":{"id":2}})", fails<Product>());
    // Stricter than the product price: "abc" there reads as none, while here it fails the whole
    // record.
    row("structure amount that is no number", R"({"product":{"id":5},"amount":"abc"})", fails<ProductStructure>());

    // The reader takes "passport" and splits it, and the writer joins both halves with a blank
    // under "passport_series". The text therefore comes back whole, but under another member name.
    row("client passport split into series and number",
        R"({"id":1,"first_name":"A","last_name":"B","phone":"+998","passport":"AA 1234567"})",
        expect<Client>([](const Client& c) {
            QCOMPARE(c.passportSeries, QString("AA"));
            QCOMPARE(c.passportNumber, QString("1234567"));
            QCOMPARE(c.toJson().value("passport_series").toString(), QString("AA 1234567"));
            QCOMPARE(c.email, std::nullopt);
        }));
    // With one character there is nothing left for the number, so it stays empty and the read
    // still succeeds.
    row("client passport shorter than a series",
        R"({"id":1,"first_name":"A","last_name":"B","phone":"1","passport":"A"})", expect<Client>([](const Client& c) {
            QCOMPARE(c.passportSeries, QString("A"));
            QCOMPARE(c.passportNumber, QString());
        }));
    row("client without phone", R"({"id":1,"first_name":"A","last_name":"B","passport":"AA1"})", fails<Client>());

    // Left open after filial_id, so that each row appends the branch id and the closing brace.
    const QByteArray menu =
        R"({"id":1,"product":{"id":5},"department_id":2,"price":"12000","menu_category_id":3,"status":"active","filial_id":)";
    row("menu entry bound to a loaded branch", menu + "1}", expect<Menu>([](const Menu& m) {
            QCOMPARE(m.filial.nameEng, QString("Centre"));
            QCOMPARE(m.price, 12000.0);
        }));
    // Differs from the row above in the branch id alone, so the failure comes from the lookup
    // among the loaded branches.
    row("menu entry of a branch that is not loaded", menu + "2}", fails<Menu>());
    row("table with a picture address that is not text",
        R"({"id":1,"name_uz":"a","name_ru":"b","name_en":"c","filial_id":1,"image":5})", fails<Tables>());

    // Absent members differ by kind: is_paid falls back to false, while the item list becomes none
    // rather than empty.
    row("invoice without is_paid and without items", R"({"id":1,"created_at":"2024-01-05","total_sum":"100.5"})",
        expect<Invoice>([](const Invoice& i) {
            QCOMPARE(i.isPaid, false);
            QCOMPARE(i.invoiceItems, std::nullopt);
            QCOMPARE(i.accept, std::nullopt);
            QCOMPARE(i.totalSum, 100.5);
        }));
    // Counterpart of the row above: a reader that treated [] and an absent list alike would break
    // one of the two.
    row("invoice with an empty item list keeps it empty, not none",
        R"({"id":1,"created_at":"x","total_sum":1,"invoice_items":[],"is_paid":true})",
        expect<Invoice>([](const Invoice& i) {
            QVERIFY(i.invoiceItems && i.invoiceItems->isEmpty());
            QCOMPARE(i.isPaid, true);
        }));
    // Unlike the attributes of a product, these are not read into records: {"k":1} has neither id
    // nor name and still comes through unchanged.
    row("invoice item attributes kept as they came",
        R"({"id":1,"created_at":"x","total_sum":1,"invoice_items":[{"id":1,"product":{"id":5},"price":"10","amount":2,"attributes":[{"k":1}]}]})",
        expect<Invoice>([](const Invoice& i) {
            QCOMPARE(i.invoiceItems->first().attributes, std::optional<QJsonArray>(QJsonArray{QJsonObject{{"k", 1}}}));
        }));
    row("invoice total that is no number", R"({"id":1,"created_at":"x","total_sum":"abc"})", fails<Invoice>());
    row("transfer to a branch that is not loaded", R"({"filial_id":9,"id":1,"created_at":"x","total_sum":0})",
        fails<InvoiceFilial>());

    // Here an absent item list reads as empty, not as none the way an invoice's does. The absent
    // completion time and branch are none.
    row("open inventory of the central warehouse",
        R"({"id":1,"total_cost_price_after":"0","total_cost_price_before":0,"started_at":"x","user_id":"u"})",
        expect<Inventory>([](const Inventory& i) {
            QCOMPARE(i.completedAt, std::nullopt);
            QCOMPARE(i.filialId, std::nullopt);
            QVERIFY(i.items.isEmpty());
        }));
    row("inventory without user_id",
        R"({"id":1,"total_cost_price_after":0,"total_cost_price_before":0,"started_at":"x"})", fails<Inventory>());

    // 12 and 12.5 have separate rows so that a reader accepting just one form of JSON number is
    // caught; both must arrive as a double.
    row("storage price as a whole number", R"({"id":1,"amount":1,"type":2,"default_amount":0,"price":12})",
        expect<Storage>([](const Storage& s) { QCOMPARE(s.price, std::optional<double>(12.0)); }));
    row("storage price as a fraction", R"({"id":1,"amount":1,"type":2,"default_amount":0,"price":12.5})",
        expect<Storage>([](const Storage& s) { QCOMPARE(s.price, std::optional<double>(12.5)); }));
    row("storage price null", R"({"id":1,"amount":1,"type":2,"default_amount":0,"price":null})",
        expect<Storage>([](const Storage& s) { QCOMPARE(s.price, std::nullopt); }));

    // Has no closing brace, so rows can append members before closing it. The QByteArray around
    // the first literal is needed because two plain character pointers can't be joined with +.
    const QByteArray order =
        QByteArray(R"({"id":1,"num":7,"user":)") + user +
        R"(,"price":{"sum":"10","discount":0,"terminal":0,"cost_price":0},"table_id":1,"order_type":"hall","filial_id":1)";
    row("order without items", order + "}", expect<Orders>([](const Orders& o) {
            QVERIFY(o.items.isEmpty());
            QCOMPARE(o.price.percent, std::nullopt);
            QCOMPARE(o.user.patronymic, QString());
        }));
    // Reading without an exception is the point here: null has to pass for both members, and num
    // merely shows that the record arrived.
    row("order with prechek null", order + R"(,"prechek":null,"people_amount":null})",
        expect<Orders>([](const Orders& o) { QCOMPARE(o.num, 7); }));
    // The sum in this same fixture is the text "10" and is accepted, so "number from text" holds
    // for particular members and not for numbers in general.
    row("order with people_amount as text", order + R"(,"people_amount":"2"})", fails<Orders>());
    row("user without company", R"({"uuid":"u","userName":"a","firstName":"A","surname":"B"})", fails<User>());
    // The cash value must still be the text "10": toString() on a converted number would give an
    // empty string.
    row("shift keeps earned as it came",
        QByteArray(R"({"id":1,"opened_at":"x","earned":{"cash":"10"},"user":)") + user + "}",
        expect<Shifts>([](const Shifts& s) {
            QCOMPARE(s.earned.value("cash").toString(), QString("10"));
            QCOMPARE(s.closedAt, std::nullopt);
        }));
}

void ReadersTest::records()
{
    QFETCH(QByteArray, json);
    QFETCH(Check, check);
    const auto document = JsonDocument::parse(json);
    QVERIFY(document);
    // A failed comparison inside a check returns from that lambda only, so this call stays last
    // and nothing goes on working with a wrong record.
    check(document->root());
}

// In rows that are not readable, products and success are fillers: envelope() returns before
// comparing them.
void ReadersTest::envelope_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("products"); // -1: no data
    QTest::addColumn<std::optional<bool>>("success");

    QTest::newRow("list") << QByteArray(R"({"success":true,"data":[{"id":1},{"id":2}]})") << true << 2
                          << std::optional<bool>(true);
    QTest::newRow("data null") << QByteArray(R"({"success":true,"data":null})") << true << -1
                               << std::optional<bool>(true);
    // An absent success is none, which is distinct from the false of a refusal.
    QTest::newRow("data absent, success absent") << QByteArray(R"({})") << true << -1 << std::optional<bool>();
    // The record lacks an id and would fail as a Product, so the row passes only if success is
    // looked at before data is read.
    QTest::newRow("refusal: data not read even when it would not fit")
        << QByteArray(R"({"success":false,"message":"no","data":[{"bad":1}]})") << true << -1
        << std::optional<bool>(false);
    QTest::newRow("one bad record fails the whole list")
        << QByteArray(R"({"success":true,"data":[{"id":1},{"id":"2"}]})") << false << -1 << std::optional<bool>();
    QTest::newRow("data that is not a list")
        << QByteArray(R"({"success":true,"data":{"id":1}})") << false << -1 << std::optional<bool>();
    QTest::newRow("answer that is not an object") << QByteArray(R"([1,2])") << false << -1 << std::optional<bool>();
    QTest::newRow("success that is not a bool")
        << QByteArray(R"({"success":"yes"})") << false << -1 << std::optional<bool>();
    // Zero products, not -1: an empty list still counts as data.
    QTest::newRow("errors as an empty list are no errors")
        << QByteArray(R"({"success":true,"errors":[],"data":[]})") << true << 0 << std::optional<bool>(true);
}

void ReadersTest::envelope()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, readable);
    QFETCH(int, products);
    QFETCH(std::optional<bool>, success);
    const auto document = JsonDocument::parse(json);
    QVERIFY(document);
    if (!readable) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, ResponseData<QList<Product>>::read(document->root()));
        // Without this return, the read below would throw again, this time with nothing to catch
        // it.
        return;
    }
    const auto response = ResponseData<QList<Product>>::read(document->root());
    QCOMPARE(response.success, success);
    // The cast gives both sides the type int, which QCOMPARE needs.
    QCOMPARE(response.data ? int(response.data->size()) : -1, products);
}

void ReadersTest::writers()
{
    // A product read and written back loses its attributes, storage and structure; the stored
    // pending income rows go through exactly this.
    const QJsonObject stored =
        QJsonDocument::fromJson(
            R"({"product":{"id":3,"name_ru":"Хлеб","price":"12.5","type":2,"barcode":"478","attributes":[{"id":1,"name":"size"}],)"
            R"("storage":{"id":9,"amount":1,"type":2,"default_amount":0},"department":{"id":2,"filial_id":1}},"amount":"3"})")
            .object();
    const PendingIncomeRow row = PendingIncomeRow::fromJson(stored);
    const QJsonObject product = row.toJson().value("product").toObject();
    // toArray() gives an empty array for a missing member too, so this shows that the attributes
    // are gone and not how their absence is written.
    QCOMPARE(product.value("attributes").toArray(), QJsonArray());
    QVERIFY(!product.contains("storage"));
    QVERIFY(!product.contains("structure"));
    QCOMPARE(product.value("price").toDouble(), 12.5);
    // An explicit null is required: a member left out would be undefined, which does not equal
    // null.
    QCOMPARE(product.value("measurement"), QJsonValue(QJsonValue::Null));
    QCOMPARE(product.value("department").toObject().value("filial_id").toInt(), 1);
    // Unlike the price, the row's amount stays text on the way through.
    QCOMPARE(row.toJson().value("amount").toString(), QString("3"));
    // The loss happens once: a product that has already been written reads and writes back to the
    // same object.
    QCOMPARE(Product::fromJson(product).toJson(), product);

    // With no product set, the writer still puts out product_id and type, both as null.
    ProductStructure loose;
    loose.amount = 2;
    QCOMPARE(loose.toJson(),
             (QJsonObject{{"product_id", QJsonValue::Null}, {"type", QJsonValue::Null}, {"amount", 2}}));
}

QTEST_GUILESS_MAIN(ReadersTest)
#include "readers_test.moc"
