/*
 * Exercises box storage on real files: what start-up reads back, what happens to text it cannot
 * parse, and whether a value survives when the process writing it is killed. The start-up tests
 * fill a temporary directory, run readLocalState into a Globals and compare the fields or the
 * files left behind. The last test runs a separate writer process and checks the surviving value
 * against the digest stored in front of it. Every test makes its own directory, so no state passes
 * from one to the next.
 */
#include "binding/init_app.h"
#include "config/globals.h"
#include "repository/app_pref_storage_service.h"
#include "repository/box_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Start-up only reads plain preferences here; the secret store is not what these tests are about.
class NoSecrets : public SecretStore {
public:
    // Answers before the call returns, with success and no value, so no event loop is needed for
    // the read to finish.
    void read(const QString&, ReadDone done) override { done(ReadResult{true, std::nullopt, {}}); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};

// Keeps the settings file in the test's own directory, beside the box files, so the directory has
// to outlive the returned service.
std::unique_ptr<AppPrefStorageService> preferencesIn(const QTemporaryDir& dir)
{
    return std::make_unique<AppPrefStorageService>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
        std::make_unique<NoSecrets>());
}

// Gives bare file names without the directory; a caller that opens one must join it to the path
// again.
QStringList filesIn(const QString& path, const QString& pattern)
{
    return QDir(path).entryList({pattern}, QDir::Files);
}

}  // namespace

class BoxStoreTest : public QObject {
    Q_OBJECT
private slots:
    void missingKeysGiveDefaults()
    {
        QTemporaryDir dir;
        const BoxStore store(dir.path());
        auto preferences = preferencesIn(dir);
        Globals state;
        // These three fields start with values that differ from the expected defaults, so the
        // checks pass only if readLocalState overwrites them even when nothing is stored.
        state.lang = QStringLiteral("xx");
        state.singleTitle = false;
        state.barcodeFilePath = QStringLiteral("stale");
        readLocalState(store, *preferences, state);
        QVERIFY(state.incomeDataList.isEmpty());
        QVERIFY(state.libraList.isEmpty());
        QVERIFY(!state.barcodeFilePath.has_value());
        QCOMPARE(state.lang, QStringLiteral("ru"));
        QCOMPARE(state.singleTitle, true);
    }

    void storedValuesAreReadBack()
    {
        QTemporaryDir dir;
        const BoxStore store(dir.path());
        // The price is stored as a string but expected back as the number 12.5 in the product.
        const QJsonObject product{{"id", 7}, {"name_ru", "Молоко"}, {"price", "12.5"}, {"barcode", "4600682000013"},
                                  {"measurement", QJsonObject{{"id", 1}, {"name_ru", "кг"}}}};
        // The nested list mixes a number, a string and a null to show that members without a field
        // of their own come through with their types intact.
        const QJsonObject row{{"product", product}, {"amount", 3}, {"price", "12.5"},
                              {"extra", QJsonObject{{"list", QJsonArray{1, "two", QJsonValue::Null}}}}};
        store.open(QStringLiteral("incomeData"))
            .put(QStringLiteral("storageIncomeData"), QString::fromUtf8(QJsonDocument(QJsonArray{row}).toJson()));
        store.open(QStringLiteral("libraBox"))
            .put(QStringLiteral("libraList"), QStringLiteral(R"([{"name":"Front","ip":"192.168.1.20"}])"));
        store.open(QStringLiteral("barcodeBox")).put(QStringLiteral("filePath"), QStringLiteral("C:/labels/a.btw"));
        auto preferences = preferencesIn(dir);
        preferences->setLang(QStringLiteral("uz"));
        preferences->setSingleTitle(false);

        Globals state;
        readLocalState(store, *preferences, state);

        QCOMPARE(state.incomeDataList.size(), 1);
        const PendingIncomeRow& read = state.incomeDataList.first();
        QCOMPARE(read.product.id, 7);
        QCOMPARE(read.product.nameRu, QStringLiteral("Молоко"));
        QCOMPARE(read.product.price, std::optional<double>(12.5));
        // Everything in the row except the product must sit unchanged in members, so the row's own
        // price stays the string "12.5" there.
        QJsonObject others = row;
        others.remove(QStringLiteral("product"));
        QCOMPARE(read.members, others);
        QCOMPARE(read.toJson().value(QStringLiteral("extra")), row.value(QStringLiteral("extra")));

        QCOMPARE(state.libraList, (QList<Libra>{Libra{QStringLiteral("Front"), QStringLiteral("192.168.1.20")}}));
        QCOMPARE(state.barcodeFilePath, std::optional<QString>(QStringLiteral("C:/labels/a.btw")));
        QCOMPARE(state.lang, QStringLiteral("uz"));
        QCOMPARE(state.singleTitle, false);
    }

    void unreadableValueIsKeptAside_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("not json") << "{{half typed" << 0;
        QTest::newRow("an object, not a list") << R"({"product":{"id":1}})" << 0;
        // Of three entries only the first is usable: the second product has no id and 5 is not an
        // object, so one row is left.
        QTest::newRow("one bad row among good") << R"([{"product":{"id":1}},{"product":{"name_ru":"no id"}},5])" << 1;
    }

    void unreadableValueIsKeptAside()
    {
        QFETCH(QString, stored);
        QFETCH(int, rowsLeft);
        QTemporaryDir dir;
        const BoxStore store(dir.path());
        store.open(QStringLiteral("incomeData")).put(QStringLiteral("storageIncomeData"), stored);
        auto preferences = preferencesIn(dir);
        Globals state;
        readLocalState(store, *preferences, state);
        QCOMPARE(state.incomeDataList.size(), rowsLeft);
        // One copy is expected per stored value, not per bad row: the last data row has two bad
        // entries and still gives a single file.
        const QStringList aside = filesIn(dir.path(), QStringLiteral("incomeData.storageIncomeData.unreadable-*"));
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The copy must equal the whole stored text, including the good row that was also loaded.
        QCOMPARE(QString::fromUtf8(kept.readAll()), stored);
    }

    void unreadableBoxFileIsMovedAsideNotLost()
    {
        QTemporaryDir dir;
        QFile broken(dir.filePath(QStringLiteral("libraBox.json")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x01\x02 not json");
        // Closing flushes the bytes to disk, so the store opened next sees the broken content.
        broken.close();
        const BoxStore store(dir.path());
        Box box = store.open(QStringLiteral("libraBox"));
        QVERIFY(!box.get(QStringLiteral("libraList")).has_value());
        QCOMPARE(filesIn(dir.path(), QStringLiteral("libraBox.json.unreadable-*")).size(), 1);
        // After the move the box has to work as an empty one: it accepts a write, and a fresh open
        // reads that write back.
        QVERIFY(box.put(QStringLiteral("libraList"), QStringLiteral("[]")));
        QCOMPARE(store.open(QStringLiteral("libraBox")).get(QStringLiteral("libraList")), std::optional<QString>(QStringLiteral("[]")));
    }

    void writesReopenTheBox()
    {
        // Two holders of the same box: a write through one keeps what the other wrote.
        QTemporaryDir dir;
        const BoxStore store(dir.path());
        // Both are opened before either writes, so neither has seen the other's key. If the second
        // put saved only what its box held at opening, "a" would be gone.
        Box first = store.open(QStringLiteral("shared"));
        Box second = store.open(QStringLiteral("shared"));
        first.put(QStringLiteral("a"), QStringLiteral("1"));
        second.put(QStringLiteral("b"), QStringLiteral("2"));
        const Box fresh = store.open(QStringLiteral("shared"));
        QCOMPARE(fresh.get(QStringLiteral("a")), std::optional<QString>(QStringLiteral("1")));
        QCOMPARE(fresh.get(QStringLiteral("b")), std::optional<QString>(QStringLiteral("2")));
    }

    void killedWriterLeavesAWholeValue()
    {
        // All twelve attempts share this directory, so each new writer starts on whatever the
        // previous kill left behind.
        QTemporaryDir dir;
        const QString writer = QStringLiteral(ZENTROVA_BOX_WRITER);
        for (int attempt = 0; attempt < 12; ++attempt) {
            QProcess process;
            process.start(writer, {dir.path()});
            QVERIFY(process.waitForStarted());
            // The writer prints only after its first put has returned, so from here on a value
            // must exist and an empty result counts as a loss.
            QVERIFY(process.waitForReadyRead(20000));
            // Waits 5 to 154 ms, so the kill lands at a different point of the write loop each
            // time.
            QTest::qWait(5 + static_cast<int>(QRandomGenerator::global()->bounded(150)));
            ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
            QVERIFY(process.waitForFinished(10000));

            const std::optional<QString> value =
                BoxStore(dir.path()).open(QStringLiteral("incomeData")).get(QStringLiteral("storageIncomeData"));
            QVERIFY2(value.has_value(), "the box lost its value");
            // The value is a hex digest, a colon and a body. Hex digits contain no colon, so the
            // first one is the separator, at index 40 for SHA-1.
            const qsizetype colon = value->indexOf(QLatin1Char(':'));
            QVERIFY(colon > 0);
            const QString body = value->mid(colon + 1);
            const QString digest = QString::fromLatin1(QCryptographicHash::hash(body.toUtf8(), QCryptographicHash::Sha1).toHex());
            // A body cut short or mixed from two rounds would hash to something other than the
            // digest in front of it.
            QCOMPARE(value->left(colon), digest);
        }
    }
};

QTEST_GUILESS_MAIN(BoxStoreTest)
#include "box_store_test.moc"
