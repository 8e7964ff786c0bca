// The pieces the products page is made of that need no window: the texts and bodies sent to the
// device agent, generated barcodes, the price text, the spreadsheet and safe picture names.
#include "utils/formats.h"
#include "config/globals.h"
#include "features/catalog/products/barcode_generator.h"
#include "features/catalog/products/device_bodies.h"
#include "features/catalog/products/product_lookup.h"
#include "features/catalog/products/product_spreadsheet.h"
#include "repository/models/catalog/product.h"
#include "xlsx_rows.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The unit carries a name of its own and one for each language, so a test can steer which one is
// read. Passing nullopt as unitName leaves only the language names, and unitNameRu is the one that
// counts while the interface is Russian.
Product productWithUnit(std::optional<QString> unitName, const QString& unitNameRu = QStringLiteral("шт"))
{
    Product product;
    product.id = 7;
    product.nameUz = QStringLiteral("Olma");
    product.nameRu = QStringLiteral("Яблоко");
    product.nameEn = QStringLiteral("Apple");
    product.price = 15000;
    product.barcode = QStringLiteral("4780000000017");
    auto measure = std::make_shared<Measure>();
    measure->id = 3;
    measure->nameUz = QStringLiteral("dona");
    measure->nameRu = unitNameRu;
    measure->nameEn = QStringLiteral("piece");
    measure->name = std::move(unitName);
    product.measure = measure;
    return product;
}

}  // namespace

class ProductPiecesTest : public QObject {
    Q_OBJECT
private slots:
    // The language is global and some tests change it to English or Uzbek, so it is set back
    // before each test and each data row.
    void init() { globals().lang = QStringLiteral("ru"); }

    void priceText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // A whole number keeps one decimal place, so 15000 reads "15000.0" and not "15000".
        QTest::newRow("whole") << 15000.0 << "15000.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("fraction") << 12.5 << "12.5";
        // The fewest digits that read back as the same double, not the longer expansion of the
        // stored binary value.
        QTest::newRow("shortest round trip") << 0.1 << "0.1";
        QTest::newRow("negative") << -3.0 << "-3.0";
        // Twelve digits stay written out, with no switch to an exponent.
        QTest::newRow("big whole") << 123456789012.0 << "123456789012.0";
    }
    void priceText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(formats::decimalText(value), text);
    }

    void scaleItem_data()
    {
        QTest::addColumn<Product>("product");
        QTest::addColumn<int>("groupCode");
        QTest::addColumn<int>("goodType");
        QTest::newRow("kg") << productWithUnit(QStringLiteral("kg")) << 21 << 0;
        QTest::newRow("KG is not a spelling the scales know") << productWithUnit(QStringLiteral("KG")) << 20 << 1;
        QTest::newRow("кг") << productWithUnit(QStringLiteral("кг")) << 21 << 0;
        QTest::newRow("piece") << productWithUnit(QStringLiteral("pcs")) << 20 << 1;
        // With no own name the Russian one is read, since init() sets that language, and
        // "килограмм" counts as weighed goods: 21 and 0.
        QTest::newRow("no own unit name: the interface language's") << productWithUnit(std::nullopt, "килограмм") << 21
                                                                     << 0;
        Product noUnit = productWithUnit(QStringLiteral("kg"));
        // Resets the pointer of this product only. A product with no unit at all is treated like
        // piece goods, 20 and 1.
        noUnit.measure.reset();
        QTest::newRow("no unit") << noUnit << 20 << 1;
    }
    void scaleItem()
    {
        QFETCH(Product, product);
        QFETCH(int, groupCode);
        QFETCH(int, goodType);
        const QJsonObject item = scaleUploadItem(product);
        QCOMPARE(item.value("groupCode").toInt(), groupCode);
        QCOMPARE(item.value("goodType").toInt(), goodType);
        QCOMPARE(item.value("id").toInt(), 7);
        QCOMPARE(item.value("price").toDouble(), 15000.0);
        QCOMPARE(item.value("name").toString(), QStringLiteral("Яблоко"));
        // The five members are the ones compared above, so a new one added to the upload fails
        // here until the test knows of it.
        QCOMPARE(item.keys().size(), 5);
    }

    void labelJob()
    {
        Product product = productWithUnit(QStringLiteral("kg"));
        globals().lang = QStringLiteral("en");
        const QString path = QStringLiteral("C:/Этикетки/полка.btw");
        // The product has no own name yet, so the English one is taken. Comparing whole objects
        // also catches an extra or missing member, whatever their order.
        QCOMPARE(labelPrintBody(product, 1, path),
                 (QJsonObject{{"id", 7}, {"name", "Apple"}, {"barcode", "4780000000017"}, {"price", 15000.0},
                              {"copy", 1}, {"path", path}}));
        // From here the product's own name wins over the one for the interface language.
        product.name = QStringLiteral("Own name");
        product.barcode.reset();
        product.price.reset();
        const QJsonObject body = labelPrintBody(product, 3, path);
        QCOMPARE(body.value("name").toString(), QStringLiteral("Own name"));
        // A missing member would read as undefined, for which isNull() is false, so both must be
        // present and hold null.
        QVERIFY(body.value("barcode").isNull() && body.value("price").isNull());
        QCOMPARE(body.value("copy").toInt(), 3);
    }

    void generatedBarcodes()
    {
        // A fixed seed gives the same 500 rounds in every run, so a failure can be repeated.
        QRandomGenerator random(42);
        for (int i = 0; i < 500; ++i) {
            // Without a prefix the code has 7 to 12 characters and must not begin with 9.
            const QString free = generateBarcode(std::nullopt, random);
            QVERIFY2(free.size() >= 7 && free.size() <= 12, qPrintable(free));
            QVERIFY(free.at(0) != QLatin1Char('9'));
            const QString owned = generateBarcode(1234, random);
            QVERIFY(owned.startsWith(QStringLiteral("1234")));
            // The four digits of the prefix count in the length, so 6 to 11 more follow them.
            QVERIFY(owned.size() >= 10 && owned.size() <= 15);
            for (QChar c : owned) {
                QVERIFY(c.isDigit());
            }
        }
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "https://db.example/images/4600000000001.png" << "4600000000001.png";
        // The encoded separators are decoded before the name is cut out: ../../.bashrc leaves
        // .bashrc, and the leading dot is dropped.
        QTest::newRow("encoded separators") << "https://db.example/a/..%2F..%2F.bashrc" << "bashrc";
        // Backslashes do not cut the name but become underscores: ..\..\win.ini turns into
        // .._.._win.ini and then loses its leading dots.
        QTest::newRow("backslashes") << "https://db.example/a/..%5C..%5Cwin.ini" << "_.._win.ini";
        QTest::newRow("query ignored") << "https://db.example/p.jpg?x=../../y" << "p.jpg";
        // Windows reserves CON with an extension too, so the prefix has to change the part before
        // the dot.
        QTest::newRow("reserved device") << "https://db.example/CON.png" << "picture-CON.png";
        QTest::newRow("reserved, lower case") << "https://db.example/lpt1" << "picture-lpt1";
        // Nothing is left once the dots are gone, so the fixed name steps in.
        QTest::newRow("dots only") << "https://db.example/.." << "picture";
        QTest::newRow("no name") << "https://db.example/" << "picture";
    }
    void pictureNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QCOMPARE(ProductLookup::safeFileName(address), name);
    }

    void picturesNeverReplaceAFile()
    {
        QTemporaryDir folder;
        const QString inner = folder.filePath(QStringLiteral("pictures"));
        QDir().mkpath(inner);
        QFile mine(QDir(inner).filePath(QStringLiteral("p.png")));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
        mine.close();
        const QString second = ProductLookup::claimNewFile(inner, QStringLiteral("p.png"));
        // Nothing is written between the two claims, yet the second must get another name, so
        // claiming a name has to take it on disk at once.
        const QString third = ProductLookup::claimNewFile(inner, QStringLiteral("p.png"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("p (2).png"));
        QCOMPARE(QFileInfo(third).fileName(), QStringLiteral("p (3).png"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine"));
    }

    void spreadsheetReadBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("prodlist.xlsx"));
        // An older export lies at the target path, so the writer has to replace a file and not
        // only create one.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older export");
        old.close();

        // Uzbek picks "Olma" and "dona" in the rows below, while the column titles stay Russian.
        globals().lang = QStringLiteral("uz");
        Product second = productWithUnit(QStringLiteral("kg"));
        second.id = 8;
        second.price.reset();
        second.barcode.reset();
        second.measure.reset();
        QVERIFY(writeProductSpreadsheet(path, {productWithUnit(QStringLiteral("kg")), second}));
        // No partial file may remain beside the finished one.
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));

        const QJsonArray rows = xlsxRows(path);
        // The title row and two products.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].toArray(), (QJsonArray{"ID", "Наименование", "Цена", "Штрих-код", "Ед.изм."}));
        // The id is read back as a number, but the price is text in the form of "15000.0". The
        // unit is "dona", the language's name, although the unit's own name is "kg";
        // scaleUploadItem() prefers the own name.
        QCOMPARE(rows[1].toArray(), (QJsonArray{7.0, "Olma", "15000.0", "4780000000017", "dona"}));
        // Missing price, barcode and unit become empty cells, so the row keeps its five columns.
        QCOMPARE(rows[2].toArray(), (QJsonArray{8.0, "Olma", "", "", ""}));
    }
};

QTEST_GUILESS_MAIN(ProductPiecesTest)
#include "product_pieces_test.moc"
