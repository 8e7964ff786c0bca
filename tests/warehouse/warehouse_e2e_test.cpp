// The goods-in pages against the demo cloud, started by the test: balances and their levels,
// the provider income typed by scans, the stuff income, branch transfers and the fast-access board.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "components/button/main_button.h"
#include "components/button/secondary_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/number_input.h"
#include "components/input/text_input.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "signed_in_program.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/pickers/search_sheet.h"
#include "features/catalog/products/device_bodies.h"
#include "features/front/fast_access/fast_access_controller.h"
#include "features/front/fast_access/fast_access_draft.h"
#include "features/front/fast_access/ui/fast_access_edit.h"
#include "features/front/fast_access/ui/fast_access_list.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/filial_income/filial_income_controller.h"
#include "features/warehouse/filial_income/ui/filial_income.h"
#include "features/warehouse/income/income_draft.h"
#include "features/warehouse/income/stuff_income_controller.h"
#include "features/warehouse/income/ui/stuff_income.h"
#include "features/warehouse/income/ui/warehouse_income.h"
#include "features/warehouse/income/warehouse_income_controller.h"
#include "features/warehouse/storage/storage_controller.h"
#include "features/warehouse/storage/stock_level.h"
#include "features/warehouse/storage/ui/balance_panel.h"
#include "features/warehouse/storage/ui/balance_table_model.h"
#include "features/warehouse/storage/ui/default_amount.h"
#include "features/warehouse/storage/ui/storage_view.h"
#include "features/warehouse/ui/barcode_prompt.h"
#include "features/warehouse/ui/income_amount_dialogs.h"
#include "features/warehouse/ui/income_rows_view.h"
#include "features/warehouse/ui/storage_screen.h"
#include "repository/app_pref_storage_service.h"
#include "repository/rest_client.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

// The operations the client sent, read from its request log.
QStringList sentRequests;
// The handler that was in place before the test's own. captureRequests passes on to it whatever is
// not a request line, so it must be set before other messages are logged through captureRequests.
QtMessageHandler previousHandler = nullptr;

// A Qt message handler that picks the client's request lines out of the program's log. A message
// has to match both the category and the prefix to be kept; it is then swallowed, so requests do
// not show in the test's output. Anything else goes on unchanged to the handler that was there
// before.
void captureRequests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("zentrova.http") &&
        message.startsWith(QStringLiteral("REQUEST >>>> "))) {
        sentRequests.append(message);
        return;
    }
    previousHandler(type, context, message);
}

// Counts the logged requests whose text contains the given part. The log runs on from one test to
// the next, so a count means little by itself: the tests take it before an action and compare it
// afterwards, which is how they prove that no request went out.
int countSent(const QString& part)
{
    return static_cast<int>(std::count_if(sentRequests.begin(), sentRequests.end(),
                                          [&](const QString& request) { return request.contains(part); }));
}

} // namespace

// QtTest runs the private slots in the order they are declared, between initTestCase and
// cleanupTestCase. They drive real pages, so most steps are asynchronous: an action is followed by
// a bounded wait for its effect, and a plain comparison is used where the effect is expected at
// once. What one test saves stays saved for those after it, so they pick their rows by looking at
// the data and compare with counts taken beforehand.
class WarehouseE2eTest : public QObject {
    Q_OBJECT
private:
    // One signed-in program serves all the tests. Since it is never restarted between them, each
    // test first replaces the whole route stack with its own page through offAll.
    SignedInProgram program;
    // Holds the income drafts for this run. QTemporaryDir deletes the directory with the test
    // object, so drafts do not leak into a later run.
    QTemporaryDir drafts;

    Router* router() const { return program.router(); }
    template <class Page> Page* current() const { return program.current<Page>(); }
    template <class Content> Content* dialog() const { return program.dialog<Content>(); }
    QString noticeText() const { return program.noticeText(); }
    QWidget* window() const { return program.window(); }

    // Waits up to 30 seconds for loading to end and tells whether it did. It returns true at once
    // if nothing is loading, so it is of use only after a step that has already begun to load.
    static bool idle()
    {
        return QTest::qWaitFor([] { return !loadingController()->isLoading(); }, 30000);
    }

    // Sends the text one character at a time straight to the given widget, whereas scan() goes to
    // the window. The key code is left unknown because the character itself travels as the event's
    // text, which lets letters outside the Latin keyboard through. It adds to what the field
    // already holds, so a field that is used twice has to be cleared in between.
    static void type(QWidget* input, const QString& text)
    {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // Keys as a scanner sends them to the window, gapMs apart, then Enter.
    void scan(const QString& code) const { program.scan(code, 10, 10); }

    void picture(const QString& name) const { program.picture(name); }

    // A product of the catalog with a barcode, read the way the program reads it.
    Product someProduct(int skip = 0)
    {
        // Filled by the answer's callback while qWaitFor below runs the event loop. It stays empty
        // if no product matches, and the wait then lasts its full 20 seconds.
        std::optional<Product> found;
        RestClient::current().productList().then(this, [&](const ResponseData<QList<Product>>& answer) {
            int left = skip;
            for (const Product& product : answer.data.value_or(QList<Product>{})) {
                // The skip counter goes down only for products that have a barcode, because &&
                // stops before left-- for the others. With skip 1, the first such product sees 1
                // and leaves 0, and the second sees 0 and is taken.
                if (product.barcode && !product.barcode->isEmpty() && left-- == 0) {
                    found = product;
                    break;
                }
            }
        });
        (void)QTest::qWaitFor([&] { return found.has_value(); }, 20000);
        // With no match an empty Product is returned, which has no barcode to dereference. Callers
        // have to check what they got before they use *barcode.
        return found.value_or(Product{});
    }

    // Fills in the open amount and price dialog and confirms it. A failed check here leaves only
    // this helper and not the test that called it, so the callers compare the number of rows
    // afterwards.
    void confirmAmountPrice(const QString& amount, const QString& price)
    {
        auto* amountPrice = dialog<ProductAmountPrice>();
        QVERIFY(amountPrice);
        // A scan that came while it opened may have typed into its focused field.
        amountPrice->amount()->setText(QString());
        amountPrice->amount()->lineEdit()->clear();
        type(amountPrice->amount()->lineEdit(), amount);
        type(amountPrice->price()->lineEdit(), price);
        amountPrice->findChild<QPushButton*>(QStringLiteral("incomeConfirm"))->click();
        // The dialog must be gone before the caller goes on: a scan that comes while it is open is
        // ignored, so the next scan of a test would be lost.
        QVERIFY(QTest::qWaitFor([&] { return window()->findChildren<ProductAmountPrice*>().isEmpty(); }, 5000));
    }

private slots:
    void initTestCase()
    {
        // Set before the program starts, so that no page can write a draft to the usual place
        // first.
        IncomeDraft::setDirectory(drafts.path());
        // Installed ahead of the start as well, so the requests of signing in are already
        // captured.
        previousHandler = qInstallMessageHandler(captureRequests);
        QVERIFY2(program.start({.secretService = QStringLiteral("Zentrova Dashboard warehouse e2e")}),
                 qPrintable(program.error()));
    }

    void cleanupTestCase()
    {
        // The program stops while captureRequests is still installed, and only then is the earlier
        // handler put back, so messages logged during the shutdown still find a working chain.
        program.stop();
        qInstallMessageHandler(previousHandler);
    }

    // Raises the level of one stored row above its balance and follows the change through the
    // table's icon, the controller's list, the "below target only" filter and the search.
    void levelSetAndShownWithItsIcon()
    {
        router()->offAll(QStringLiteral("/storage_view"));
        auto* page = current<StorageView>();
        QVERIFY(page);
        StorageController* storage = page->controller();
        QVERIFY(QTest::qWaitFor([&] { return !storage->fullList().isEmpty() && !loadingController()->isLoading(); },
                                30000));
        // No row chosen: the level button says so.
        page->levelButton()->click();
        QCOMPARE(noticeText(), i18n::tr("select product"));
        QTest::qWait(3200);

        // Looks for the first row with at least 1 in stock. The check after the loop comes before
        // at(row), since the index equals the list's size when there is no such row.
        int row = 0;
        while (row < storage->shownList().size() && storage->shownList().at(row).amount < 1) {
            ++row;
        }
        QVERIFY(row < storage->shownList().size());
        // A copy, because saving the level changes the list. The later checks need the balance and
        // the id as they were before.
        const Storage chosen = storage->shownList().at(row);
        storage->selected(row);
        page->levelButton()->click();
        auto* level = dialog<DefaultAmount>();
        QVERIFY(level);
        picture(QStringLiteral("storage_level_dialog"));
        // Above its balance first: the row goes below its level and shows so.
        level->amount()->lineEdit()->selectAll();
        // Balance plus 5 puts the row below its level whatever the balance is: with 12 in stock
        // the level becomes 17, and 12 is less than 17.
        type(level->amount()->lineEdit(), QString::number(chosen.amount + 5));
        level->save();
        QVERIFY(idle());
        const QModelIndex mustBe = page->panel()->table()->model()->index(row, BalanceTableModel::mustBe);
        // The model gives the level as an int under Qt::UserRole, which is what is compared here
        // in place of the drawn icon. The comparison is retried because the table may catch up a
        // little after loading has ended.
        QTRY_COMPARE(mustBe.data(Qt::UserRole).toInt(), static_cast<int>(StockLevel::below));
        QCOMPARE(storage->shownList().at(row).defaultAmount, chosen.amount + 5);
        // Saving also drops the selection, so a second press of the level button cannot hit the
        // same row unnoticed.
        QVERIFY(!storage->selectedId());
        // "below target only" keeps it; a search for nothing empties the table, the empty one refills it.
        storage->setBelowOnly(true);
        // Searched by id and not by row number, since the filter leaves out rows and so moves the
        // others up.
        QVERIFY(std::any_of(storage->shownList().begin(), storage->shownList().end(),
                            [&](const Storage& s) { return s.id == chosen.id; }));
        picture(QStringLiteral("storage_below_target"));
        storage->setBelowOnly(false);
        storage->searchProducts(QStringLiteral("no such product at all"));
        QCOMPARE(storage->shownList().size(), 0);
        storage->searchProducts(QString());
        QCOMPARE(storage->shownList().size(), storage->fullList().size());
    }

    // Follows a provider income from the scanner to the sent invoice: ignored scans, two rows of
    // one product, a product created on the way, a removed row, and a send that is refused until a
    // provider is chosen.
    void incomeTypedByScansSentAndOpened()
    {
        // This list belongs to the program and outlives the page. It is emptied so that the row
        // counts below start from zero.
        globals().incomeDataList.clear();
        router()->offAll(QStringLiteral("/warehouse_income"));
        auto* page = current<WarehouseIncome>();
        QVERIFY(page);
        WarehouseIncomeController* income = page->controller();
        const Product first = someProduct(0);
        // An id of 0 means someProduct found nothing. Checking it here keeps *first.barcode below
        // from reading an empty optional.
        QVERIFY(first.id);

        // A slow Enter is an empty code: no search goes out.
        const int searchesBefore = countSent(QStringLiteral("products/search"));
        QTest::keyClick(window()->windowHandle(), Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(countSent(QStringLiteral("products/search")), searchesBefore);

        // Two quick scans: only the first opens a dialog.
        scan(*first.barcode);
        scan(*first.barcode);
        auto* amountPrice = dialog<ProductAmountPrice>();
        QVERIFY(amountPrice);
        // Gives the second scan time to open a dialog of its own, if it were going to; an
        // immediate count could pass too early.
        QTest::qWait(500);
        QCOMPARE(window()->findChildren<ProductAmountPrice*>().size(), 1);
        // A scan while the dialog is open types nothing into its focused field and confirms nothing.
        QTRY_VERIFY(amountPrice->amount()->lineEdit()->hasFocus());
        scan(*first.barcode);
        QTest::qWait(300);
        // This proves something only because the field was seen to have the focus before the scan:
        // without focus the digits would not have reached it anyway.
        QCOMPARE(amountPrice->amount()->lineEdit()->text(), QString());
        QVERIFY(amountPrice->isVisible());
        QCOMPARE(window()->findChildren<ProductAmountPrice*>().size(), 1);
        picture(QStringLiteral("income_amount_price"));
        confirmAmountPrice(QStringLiteral("2.5"), QStringLiteral("3000"));
        QCOMPARE(income->rows().size(), 1);
        // The same product again is a second row.
        scan(*first.barcode);
        confirmAmountPrice(QStringLiteral("1"), QStringLiteral("1000"));
        QCOMPARE(income->rows().size(), 2);
        // 2.5 × 3000 is 7500, and 1 × 1000 makes it 8500. A merged row, or a second price that
        // replaced the first, would give another sum.
        QCOMPARE(income->total(), 8500.0);

        // A code the catalog does not know: the bare product form, then the new product's row.
        const QString unknown = QStringLiteral("2000000123457");
        scan(unknown);
        auto* form = dialog<BareCatalogForm>();
        QVERIFY(form);
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("name"));
        auto* price = form->findChild<QLineEdit*>(QStringLiteral("price"));
        QVERIFY(name && price);
        type(name, QStringLiteral("Yangi mahsulot"));
        type(price, QStringLiteral("700"));
        form->saveButton()->click();
        // No second scan is needed: saving the form leads straight on to the amount dialog for the
        // product just created.
        confirmAmountPrice(QStringLiteral("3"), QStringLiteral("500"));
        QCOMPARE(income->rows().size(), 3);
        // The barcode was never typed into the form, so it can only have come from the scan that
        // opened it.
        QCOMPARE(income->rows().last().product.barcode.value_or(QString()), unknown);
        QVERIFY(!income->scanBusy());

        // Removing one of the two rows of the same product keeps the other.
        page->rows()->findChildren<QPushButton*>(QStringLiteral("removeRow")).at(1)->click();
        QTRY_COMPARE(income->rows().size(), 2);
        QCOMPARE(income->total(), 9000.0);
        picture(QStringLiteral("income_rows"));

        // No provider yet.
        income->send();
        QCOMPARE(noticeText(), i18n::tr("filial not selected"));
        QTest::qWait(3200);
        std::optional<Provider> provider;
        RestClient::current().providerList().then(this, [&](const ResponseData<QList<Provider>>& answer) {
            provider = answer.data.value_or(QList<Provider>{}).value(0);
        });
        QVERIFY(QTest::qWaitFor([&] { return provider.has_value(); }, 20000));
        income->setProvider(*provider);
        income->send();
        QTRY_VERIFY_WITH_TIMEOUT(router()->currentRoute().startsWith(QStringLiteral("/invoice-view")), 20000);
        // The rows are cleared once the income has gone through, so the next income does not start
        // with goods already sent.
        QVERIFY(globals().incomeDataList.isEmpty());
    }

    // The branch income's code prompt: an empty code asks nothing; a stored product's code opens
    // its amount, which takes the whole balance and no more.
    void branchIncomeByBarcode()
    {
        router()->offAll(QStringLiteral("/filial_income"));
        auto* page = current<FilialIncome>();
        QVERIFY(page);
        FilialIncomeController* transfer = page->controller();
        // In a transfer the "provider" is a branch, here the first of the program's branch list.
        transfer->setProvider(globals().filialList.first());
        const int searchesBefore = countSent(QStringLiteral("storages/search-barcode"));

        page->barcodeButton()->click();
        auto* prompt = dialog<BarcodePrompt>();
        QVERIFY(prompt);
        QTest::keyClick(prompt->input()->lineEdit(), Qt::Key_Return);
        // The prompt may be deleted or merely hidden once it closes. The search for it comes
        // first, so that isVisible() is not called on a pointer to a prompt that no longer exists.
        QTRY_VERIFY(window()->findChildren<BarcodePrompt*>().isEmpty() || !prompt->isVisible());
        QTest::qWait(200);
        QCOMPARE(countSent(QStringLiteral("storages/search-barcode")), searchesBefore);

        std::optional<Storage> stored;
        RestClient::current().storage().then(this, [&](const ResponseData<QList<Storage>>& answer) {
            for (const Storage& row : answer.data.value_or(QList<Storage>{})) {
                // The !stored test keeps the first match, as the loop runs on to the end of the
                // list. The row needs a product with a barcode to type, and a balance of at least
                // 1.
                if (!stored && row.product && row.product->barcode && !row.product->barcode->isEmpty() &&
                    row.amount >= 1) {
                    stored = row;
                }
            }
        });
        QVERIFY(QTest::qWaitFor([&] { return stored.has_value(); }, 20000));
        page->barcodeButton()->click();
        prompt = dialog<BarcodePrompt>();
        QVERIFY(prompt);
        type(prompt->input()->lineEdit(), *stored->product->barcode);
        QTest::keyClick(prompt->input()->lineEdit(), Qt::Key_Return);
        auto* amount = dialog<ProductAmount>();
        QVERIFY(amount);
        // The limit itself is allowed: with a balance of 12, typing 12 shows no warning and 13
        // does. Both sides are tried, so a comparison that is off by the equal case would be
        // noticed.
        type(amount->amount()->lineEdit(), formats::decimalText(stored->amount));
        QVERIFY(!amount->overBalance()->isVisible());
        amount->amount()->lineEdit()->clear();
        type(amount->amount()->lineEdit(), formats::decimalText(stored->amount + 1));
        QVERIFY(amount->overBalance()->isVisible());
        // Confirming above the balance must do nothing: the dialog stays open and no row is added.
        // The short wait lets a wrongly accepted amount show itself.
        amount->confirm();
        QTest::qWait(200);
        QVERIFY(amount->isVisible());
        QVERIFY(transfer->rows().isEmpty());
        // The refused dialog is still open, so it is closed by hand and does not lie over the next
        // test's page.
        DialogFrame::close(amount);
    }

    // The balance check has to count what the transfer already holds, not only what the storage
    // reports. One row takes a whole balance, then a single unit more of the same goods must be
    // refused.
    void transferRefusedByTheCombinedBalance()
    {
        router()->offAll(QStringLiteral("/filial_income"));
        auto* page = current<FilialIncome>();
        QVERIFY(page);
        FilialIncomeController* transfer = page->controller();
        transfer->setProvider(globals().filialList.first());

        transfer->getProducts();
        auto* picker = dialog<StorageScreen>();
        QVERIFY(picker);
        QVERIFY(QTest::qWaitFor([&] { return !picker->controller()->shownList().isEmpty(); }, 30000));
        int row = 0;
        while (row < picker->controller()->shownList().size() &&
               (picker->controller()->shownList().at(row).amount < 2 || !picker->controller()->shownList().at(row).product)) {
            ++row;
        }
        // Copied, because the picker that owns the list is gone by the time the values are used
        // again.
        const Storage chosen = picker->controller()->shownList().at(row);
        picker->tap(row);
        auto* amount = dialog<ProductAmount>();
        QVERIFY(amount);
        // All of the balance is allowed.
        type(amount->amount()->lineEdit(), QString::number(chosen.amount));
        QVERIFY(!amount->overBalance()->isVisible());
        amount->confirm();
        QTRY_COMPARE(transfer->rows().size(), 1);

        // The same row again: nothing is left of its balance.
        transfer->getProducts();
        picker = dialog<StorageScreen>();
        QVERIFY(QTest::qWaitFor([&] { return !picker->controller()->shownList().isEmpty(); }, 30000));
        picker->tap(row);
        amount = dialog<ProductAmount>();
        QVERIFY(amount);
        // With a balance of 7 the first row took all 7, so 0 is left and even 1 is too much.
        // Checked against the storage's figure alone, 1 would pass.
        type(amount->amount()->lineEdit(), QStringLiteral("1"));
        QVERIFY(amount->overBalance()->isVisible());
        amount->confirm();
        QTest::qWait(200);
        QVERIFY(amount->isVisible());
        QCOMPARE(transfer->rows().size(), 1);
        DialogFrame::close(amount);

        // Only the accepted row is sent. A transfer ends on an invoice route of its own, different
        // from the one the provider income and the stuff income open.
        transfer->send();
        QTRY_VERIFY_WITH_TIMEOUT(router()->currentRoute().startsWith(QStringLiteral("/invoice-filial-view")), 20000);
    }

    // Prints labels for two income rows, first with no template chosen and then with one, and
    // reads the jobs back from the device agent to see what really reached it.
    void labelsOfTheIncomeRows()
    {
        globals().incomeDataList.clear();
        router()->offAll(QStringLiteral("/warehouse_income"));
        auto* page = current<WarehouseIncome>();
        QVERIFY(page);
        WarehouseIncomeController* income = page->controller();
        // Goods sold by the piece: weighed ones get their labels from the scales.
        QList<Product> pieces;
        // Steps through the catalog's products with barcodes until two are sold by the piece. The
        // limit of 40 ends the search in a catalog of mostly weighed goods, and the size check
        // below then fails.
        for (int skip = 0; pieces.size() < 2 && skip < 40; ++skip) {
            const Product product = someProduct(skip);
            if (!isWeightProduct(product)) {
                pieces.append(product);
            }
        }
        QCOMPARE(pieces.size(), 2);
        const Product first = pieces.at(0);
        const Product second = pieces.at(1);
        scan(*first.barcode);
        confirmAmountPrice(QStringLiteral("2.5"), QStringLiteral("1000"));
        scan(*second.barcode);
        confirmAmountPrice(QStringLiteral("1"), QStringLiteral("1000"));
        QCOMPARE(income->rows().size(), 2);

        globals().barcodeFilePath.reset();
        // printLabels returns the number of labels' jobs it started, one for each product row
        // here. Without a template it starts none and shows a notice.
        QCOMPARE(income->printLabels(), 0);
        QTRY_COMPARE(noticeText(), i18n::tr("file is not set"));

        // The Cyrillic letters and the blank in the name make the later path check cover encoding
        // too: a path that was escaped or recoded on its way would not compare equal.
        globals().barcodeFilePath = QStringLiteral("/labels/Ценник 58x40.lbx");
        // The agent's list may already hold jobs, so the new ones are those from this index on.
        const qsizetype before = program.deviceAgentState().value(QStringLiteral("print_jobs")).toArray().size();
        QCOMPARE(income->printLabels(), 2);
        QJsonArray jobs;
        QVERIFY(QTest::qWaitFor(
            [&] {
                jobs = program.deviceAgentState().value(QStringLiteral("print_jobs")).toArray();
                return jobs.size() == before + 2;
            },
            20000));
        // One label per piece, a started piece counting whole; the chosen template as it is.
        QMap<int, int> copies;
        for (qsizetype job = before; job < jobs.size(); ++job) {
            const QJsonObject body = jobs.at(job).toObject();
            copies.insert(body.value(QStringLiteral("id")).toInt(), body.value(QStringLiteral("copy")).toInt());
            QCOMPARE(body.value(QStringLiteral("path")).toString(), *globals().barcodeFilePath);
        }
        // 2.5 pieces are rounded up to 3 labels, and 1 piece stays 1. The copies are looked up by
        // product id, so the order in which the jobs arrive does not matter.
        QCOMPARE(copies.value(first.id), 3);
        QCOMPARE(copies.value(second.id), 1);
        // The template path and the rows are program-wide, so they are reset here and do not reach
        // the tests that follow.
        globals().barcodeFilePath.reset();
        globals().incomeDataList.clear();
    }

    // Offers a product without a price directly to the controller, with no need for such a product
    // in the catalog. It must be turned down before the amount dialog opens, and no row may
    // appear.
    void stuffWithoutPriceRefusedAtItsRow()
    {
        router()->offAll(QStringLiteral("/stuff_income"));
        auto* page = current<StuffIncome>();
        QVERIFY(page);
        Product stuff;
        stuff.id = 1;
        stuff.type = 1;
        stuff.nameUz = QStringLiteral("Narxsiz");
        page->controller()->offerAmount(stuff);
        QTRY_COMPARE(noticeText(), i18n::tr("stuff has no price"));
        QVERIFY(window()->findChildren<StuffAmount*>().isEmpty());
        QVERIFY(page->controller()->rows().isEmpty());
    }

    void stuffIncomeSent()
    {
        router()->offAll(QStringLiteral("/stuff_income"));
        auto* page = current<StuffIncome>();
        QVERIFY(page);
        StuffIncomeController* stuffs = page->controller();
        page->addButton()->click();
        auto* sheet = dialog<SearchSheet>();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitFor([&] { return !sheet->controller()->shownList().isEmpty(); }, 30000));
        // Passes over stuffs without a price, since those are refused before the amount dialog
        // that this test waits for.
        int row = 0;
        while (row < sheet->controller()->shownList().size() &&
               !sheet->controller()->shownList().at(row).as<Product>().price) {
            ++row;
        }
        const Product stuff = sheet->controller()->shownList().at(row).as<Product>();
        sheet->tap(row);
        auto* amount = dialog<StuffAmount>();
        QVERIFY(amount);
        type(amount->amount()->lineEdit(), QStringLiteral("2"));
        amount->confirm();
        QTRY_COMPARE(stuffs->rows().size(), 1);
        // Only an amount is typed, so the price comes from the product itself: at 1500 each, 2
        // pieces come to 3000.
        QCOMPARE(stuffs->total(), 2 * *stuff.price);
        stuffs->send();
        QTRY_VERIFY_WITH_TIMEOUT(router()->currentRoute().startsWith(QStringLiteral("/invoice-view")), 20000);
    }

    // Removes a tile from one branch's board and saves, then checks that the other branch keeps
    // its tiles both while editing and after the reload.
    void fastAccessOtherBranchKeepsItsTiles()
    {
        router()->offAll(QStringLiteral("/fastaccess"));
        auto* list = current<FastAccessList>();
        QVERIFY(list);
        FastAccessController* board = list->controller();
        QVERIFY(QTest::qWaitFor([&] { return !board->fullList().isEmpty() && !loadingController()->isLoading(); },
                                30000));
        // fullList holds the tiles of all branches together, so they are counted by the branch id
        // of each entry.
        const auto countOf = [&](int filialId) {
            return std::count_if(board->fullList().begin(), board->fullList().end(),
                                 [&](const FastAccess& entry) { return entry.filial.id == filialId; });
        };
        const Filial first = globals().filialList.at(0);
        const Filial second = globals().filialList.at(1);
        const auto firstCount = countOf(first.id);
        const auto secondCount = countOf(second.id);
        QVERIFY(firstCount > 0 && secondCount > 0);

        board->routeToEdit();
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/fastaccess/edit/"));
        board->selectFilial(first);
        QCOMPARE(board->shownList().size(), firstCount);
        picture(QStringLiteral("fast_access_board"));
        board->selected(0);
        picture(QStringLiteral("fast_access_tile_selected"));
        // Uzbek has the longest names of the pick buttons ("Yarim tayyor mahsulot"): on the
        // selected tile and on the adding one, each shows whole and inside its tile.
        auto* edit = current<FastAccessEdit>();
        QVERIFY(edit);
        for (QWidget* tile : {edit->tiles().first(), edit->tiles().last()}) {
            QTRY_VERIFY(tile->isVisible());
            const auto buttons = tile->findChildren<SecondaryButton*>();
            QCOMPARE(buttons.size(), 2);
            for (SecondaryButton* button : buttons) {
                QVERIFY2(button->shownLabel() == button->text(), qPrintable(button->shownLabel()));
                // The button's corner is mapped into the tile's own coordinates, because a button
                // may sit in a nested widget and its pos() would then be relative to that one.
                QVERIFY(tile->rect().contains(QRect(button->mapTo(tile, QPoint(0, 0)), button->size())));
            }
        }
        board->removeProduct(0);
        QCOMPARE(board->shownList().size(), firstCount - 1);
        board->selectFilial(second);
        QCOMPARE(board->shownList().size(), secondCount);
        board->selectFilial(first);
        // Going to the other branch and back must keep the unsaved removal: with 5 tiles at first
        // it still shows 4, and not the 5 that the server has.
        QCOMPARE(board->shownList().size(), firstCount - 1);

        sentRequests.clear();
        board->edit();
        QTRY_COMPARE_WITH_TIMEOUT(router()->currentRoute(), QStringLiteral("/fastaccess"), 20000);
        // Saving leads to a newly opened list page, whose controller loads the boards again. The
        // counts below therefore come from what was saved and not from the edited copy in memory.
        auto* again = current<FastAccessList>();
        QVERIFY(QTest::qWaitFor([&] { return !again->controller()->fullList().isEmpty(); }, 30000));
        const auto& entries = again->controller()->fullList();
        QCOMPARE(std::count_if(entries.begin(), entries.end(), [&](const FastAccess& e) { return e.filial.id == first.id; }),
                 firstCount - 1);
        QCOMPARE(std::count_if(entries.begin(), entries.end(), [&](const FastAccess& e) { return e.filial.id == second.id; }),
                 secondCount);
    }

    void fastAccessBoardLeftUnsavedComesBack()
    {
        router()->offAll(QStringLiteral("/fastaccess"));
        FastAccessController* board = current<FastAccessList>()->controller();
        QVERIFY(QTest::qWaitFor([&] { return !board->fullList().isEmpty() && !loadingController()->isLoading(); },
                                30000));
        const Filial second = globals().filialList.at(1);
        board->routeToEdit();
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/fastaccess/edit/"));
        board->selectFilial(second);
        const qsizetype saved = board->shownList().size();
        // At least two tiles are needed: at(1) is read next, and the board must not be empty after
        // the first tile is removed.
        QVERIFY(saved > 1);
        // The second tile moves to the front when the first is removed. Its id shows later that
        // the right tile is missing, which the count alone could not tell.
        const int keptFirst = board->shownList().at(1).product.id;
        board->removeProduct(0);

        // Left without saving: the list page loads the server's boards, the edit stays on disk.
        router()->offAll(QStringLiteral("/fastaccess"));
        // offAll replaced the page, so the controller is fetched again; the old pointer belonged
        // to the page that was left.
        board = current<FastAccessList>()->controller();
        QVERIFY(QTest::qWaitFor([&] { return !board->fullList().isEmpty() && !loadingController()->isLoading(); },
                                30000));
        board->routeToEdit();
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/fastaccess/edit/"));
        board->selectFilial(second);
        // The draft wins over the board just loaded from the server, which still has all the saved
        // tiles.
        QCOMPARE(board->shownList().size(), saved - 1);
        QCOMPARE(board->shownList().at(0).product.id, keptFirst);

        board->edit();
        QTRY_COMPARE_WITH_TIMEOUT(router()->currentRoute(), QStringLiteral("/fastaccess"), 20000);
        // A successful save removes the branch's draft. If it stayed, it would cover the server's
        // board the next time the branch is edited.
        QVERIFY(!FastAccessDraft(second.id).read());
    }
};

// QTEST_MAIN creates a full QApplication, which these tests need for their widgets and windows.
QTEST_MAIN(WarehouseE2eTest)
#include "warehouse_e2e_test.moc"
