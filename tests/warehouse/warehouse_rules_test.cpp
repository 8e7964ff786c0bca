// What the income and balance pages compute without a server: the rows' draft and what it sends,
// the amount dialogs' rules, the scanner's gate, and drafts that outlive a killed program.
#include "binding/init_app.h"
#include "config/globals.h"
#include "features/warehouse/income/amount_rules.h"
#include "features/front/fast_access/fast_access_draft.h"
#include "features/warehouse/income/income_draft.h"
#include "features/warehouse/income/scan_gate.h"
#include "features/warehouse/storage/stock_level.h"
#include "repository/app_pref_storage_service.h"
#include "repository/box_store.h"

#include <QJsonDocument>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Answers each request at once through its callback: a read reports success with no stored value,
// and writes and removals report success but keep nothing. It lets an AppPrefStorageService be
// built here without reaching a real key store.
class NoSecrets : public SecretStore {
public:
    void read(const QString&, ReadDone done) override { done(ReadResult{true, std::nullopt, {}}); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};

// Builds the smallest product the rows need, with the name derived from the id: product(7, 2) is
// named "P7". The type defaults to 2, so a test passes it only when type 1 matters.
Product product(int id, int type = 2)
{
    Product p;
    p.id = id;
    p.nameUz = QStringLiteral("P%1").arg(id);
    p.type = type;
    return p;
}

} // namespace

class WarehouseRulesTest : public QObject {
    Q_OBJECT
private:
    // One folder serves the whole test object, so what one test function saves is still there for
    // the next. That is why the tests clear a draft before adding rows to it.
    QTemporaryDir folder;

private slots:
    // Qt Test runs this before every test function. It points the drafts back at the common folder
    // after draftsOutliveAKilledProgram has sent them to a folder of its own, which is deleted
    // when that test ends.
    void init() { IncomeDraft::setDirectory(folder.path()); }

    void amountAndPriceTexts_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("decimal amount, whole price") << "2.5" << "3000" << true;
        QTest::newRow("zero passes") << "0" << "0" << true;
        QTest::newRow("price with a point") << "2.5" << "3000.5" << false;
        QTest::newRow("empty amount") << "" << "3000" << false;
        QTest::newRow("empty price") << "1" << "" << false;
        QTest::newRow("two points") << "1.2.3" << "10" << false;
    }
    void amountAndPriceTexts()
    {
        QFETCH(QString, amount);
        QFETCH(QString, price);
        QFETCH(bool, accepted);
        // Both texts must parse for the row to count as accepted. Each refused row has exactly one
        // bad text, so a failure points to a single rule.
        QCOMPARE(amount_rules::amount(amount).has_value() && amount_rules::price(price).has_value(), accepted);
    }

    void transferAmountAgainstBalance()
    {
        TransferAmountCheck check(5);
        QVERIFY(!check.isOver());
        check.edited(QStringLiteral("5"));
        QVERIFY(!check.isOver());
        // An amount equal to the balance is still allowed: 5 of 5 passes and is returned, while
        // 5.5 is over and confirms to nothing.
        QCOMPARE(check.confirm(QStringLiteral("5")), std::optional(5.0));
        check.edited(QStringLiteral("5.5"));
        QVERIFY(check.isOver());
        QCOMPARE(check.confirm(QStringLiteral("5.5")), std::nullopt);
        // Deleting the text keeps the state until a number is typed again.
        check.edited(QString());
        QVERIFY(check.isOver());
        check.edited(QStringLiteral("4"));
        QVERIFY(!check.isOver());
    }

    void totalsAndLines()
    {
        IncomeDraft draft(QStringLiteral("stuffIncomeData"));
        draft.clear();
        draft.add(IncomeDraft::row(product(1, 1), 2, 1500, 1));
        draft.add(IncomeDraft::row(product(2, 1), 0.5, 1000, 1));
        // 2 × 1500 + 0.5 × 1000 = 3500, so fractional amounts count in the total.
        QCOMPARE(draft.total(), 3500.0);
        // The provider income's rows carry no type: the product's own goes out, not null.
        IncomeDraft provider(QStringLiteral("storageIncomeData"), &globals().incomeDataList);
        provider.clear();
        // No type is passed for this row, while the product itself has type 2. The JSON check
        // below therefore shows where the sent type comes from.
        provider.add(IncomeDraft::row(product(7, 2), 2.5, 3000));
        QCOMPARE(provider.total(), 7500.0);
        QCOMPARE(provider.lines().first().toJson().value("type"), QJsonValue(2));
        provider.removeAt(0);
        QCOMPARE(provider.total(), 0.0);
        // Reads the stored text through a separate Box on the same file. Removing the last row
        // must leave a saved empty array, not the old row and not a missing value.
        QCOMPARE(Box(QStringLiteral("incomeData"), folder.filePath(QStringLiteral("incomeData.json")))
                     .get(QStringLiteral("storageIncomeData")),
                 std::optional<QString>(QStringLiteral("[]")));
    }

    void listedAmountCountsEveryRowOfTheProduct()
    {
        IncomeDraft draft(QStringLiteral("filialIncomeData"));
        draft.clear();
        draft.add(IncomeDraft::row(product(3), 2, QJsonValue(), 2));
        draft.add(IncomeDraft::row(product(3), 1.5, QJsonValue(), 2));
        draft.add(IncomeDraft::row(product(3, 1), 9, QJsonValue(), 1)); // a stuff of the same id
        draft.add(IncomeDraft::row(product(4), 7, QJsonValue(), 2));
        // Only rows matching both id 3 and type 2 count: 2 + 1.5 = 3.5. The 9 has another type and
        // the 7 another id.
        QCOMPARE(draft.listedAmount(3, 2), 3.5);
        draft.clear();
    }

    void scanGateLetsOneScanThrough()
    {
        ScanGate gate;
        ScanGate::Pass first = gate.enter();
        QVERIFY(first);
        // The second entry yields a pass that tests false while the first is still held.
        QVERIFY(!gate.enter());
        // Held by whatever the scan still waits for (a continuation, a dialog): busy until all go.
        std::function<void()> pending = [first] {};
        // The lambda captured its own copy of the pass, so dropping this one does not free the
        // gate. Only clearing the lambda, the last holder, does.
        first.reset();
        QVERIFY(gate.busy());
        pending = {};
        QVERIFY(!gate.busy());
        QVERIFY(gate.enter());
    }

    void stockLevels()
    {
        // The answer describes the first number relative to the second: 3 is below 5, and 3 is
        // above 2.
        QCOMPARE(stockLevel(3, 5), StockLevel::below);
        QCOMPARE(stockLevel(5, 5), StockLevel::at);
        QCOMPARE(stockLevel(3, 2), StockLevel::above);
    }

    void draftsOutliveAKilledProgram()
    {
        QTemporaryDir killed;
        QProcess writer;
        writer.start(QStringLiteral(ZENTROVA_DRAFT_WRITER), {killed.path()});
        QVERIFY(writer.waitForStarted());
        // The writer's "ready" line is the signal to kill it. Killing it earlier could stop it
        // before its drafts were written.
        QVERIFY(writer.waitForReadyRead(30000));
        QCOMPARE(writer.readLine().trimmed(), QByteArray("ready"));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        // Waits until the process is really gone, so nothing can still change the folder when the
        // drafts are read.
        QVERIFY(writer.waitForFinished());

        IncomeDraft::setDirectory(killed.path());
        const IncomeDraft stuffs(QStringLiteral("stuffIncomeData"));
        const IncomeDraft transfer(QStringLiteral("filialIncomeData"));
        QCOMPARE(stuffs.rows().size(), 3);
        QCOMPARE(transfer.rows().size(), 3);
        QCOMPARE(stuffs.rows().at(2).product.nameUz, QStringLiteral("Mahsulot 3"));
        QCOMPARE(stuffs.total(), 3000.0);
        const auto board = FastAccessDraft(7).read();
        QVERIFY(board);
        QCOMPARE(board->size(), 3);
        QCOMPARE(board->at(2).nameUz, QStringLiteral("Mahsulot 3"));
        // The board's draft is kept per number: 7 was written, so 8 must read as nothing rather
        // than as the other's rows.
        QVERIFY(!FastAccessDraft(8).read());
        // The provider income comes back the way the program starts: read into the shared list.
        QTemporaryDir home;
        AppPrefStorageService preferences(
            std::make_unique<QSettings>(home.filePath(QStringLiteral("p.ini")), QSettings::IniFormat),
            std::make_unique<NoSecrets>());
        // A fresh Globals is filled instead of the program-wide one, so rows left by other tests
        // cannot be counted here.
        Globals into;
        readLocalState(BoxStore(killed.path()), preferences, into);
        QCOMPARE(into.incomeDataList.size(), 3);
        QCOMPARE(IncomeDraft::amountOf(into.incomeDataList.at(1)), 3.0);
    }
};

// Runs with a core application and no GUI, so the tests need no display.
QTEST_GUILESS_MAIN(WarehouseRulesTest)
#include "warehouse_rules_test.moc"
