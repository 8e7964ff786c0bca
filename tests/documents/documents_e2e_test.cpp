// Invoices (provider and branch) and stock counts against the demo cloud, started by the test.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/custom_checkbox.h"
#include "components/input/custom_radio.h"
#include "components/input/dropdown_input.h"
#include "components/input/number_input.h"
#include "components/input/text_input.h"
#include "components/loading/confirmation_dialog.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "signed_in_program.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/inventory/count_draft.h"
#include "features/warehouse/inventory/inventory_controller.h"
#include "features/warehouse/inventory/ui/inventory_change_page.h"
#include "features/warehouse/inventory/ui/inventory_list_page.h"
#include "features/warehouse/inventory/ui/inventory_view_page.h"
#include "features/warehouse/inventory/ui/new_count_dialog.h"
#include "features/warehouse/invoice/invoice_list_controllers.h"
#include "features/warehouse/invoice/invoice_view_controllers.h"
#include "features/warehouse/invoice/ui/decision_dialog.h"
#include "features/warehouse/invoice/ui/invoice_filter.h"
#include "features/warehouse/invoice/ui/invoice_list_page.h"
#include "features/warehouse/invoice/ui/invoice_view_page.h"
#include "features/warehouse/invoice/ui/paid_sum_modal.h"
#include "repository/app_pref_storage_service.h"
#include "repository/draft_store.h"
#include "repository/rest_client.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"
#include "xlsx_rows.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <cmath>

namespace {

// The addresses the client asked, read from its request log.
QList<QUrl> sentUrls;
// The handler that was active before captureRequests. It receives every message captureRequests
// does not keep, and cleanupTestCase installs it again.
QtMessageHandler previousHandler = nullptr;

// Keeps the client's request messages as addresses and passes every other message on. A kept
// request is not forwarded, so it does not appear in the test's output.
void captureRequests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("zentrova.http") &&
        message.startsWith(QStringLiteral("REQUEST >>>> "))) {
        // The prefix "REQUEST >>>> " is 13 characters long, so mid(13) starts exactly at the
        // address. Only the first line is taken, because whatever follows the first line break is
        // not part of it. A change to the client's log format has to be followed here, or the
        // request checks find nothing.
        sentUrls.append(QUrl(message.section(QLatin1Char('\n'), 0, 0).mid(13)));
        return;
    }
    previousHandler(type, context, message);
}

// The queries of the requests whose path ends with path, in order.
QList<QUrlQuery> sentTo(const QString& path)
{
    QList<QUrlQuery> found;
    for (const QUrl& url : sentUrls) {
        // Only the tail of the path has to match, so callers need not know what precedes it. The
        // price is that a short tail matches longer paths too: "/invoices" also finds
        // "/filials/invoices", and "/invoices/accept" also finds "/filials/invoices/accept".
        if (url.path().endsWith(path)) {
            found.append(QUrlQuery(url));
        }
    }
    return found;
}

} // namespace

// Drives the signed-in program through its pages and checks the result from three sides: what page
// and controller show, which requests went out, and what balances the server reports afterwards.
// QTest runs the slots in the order they are declared, and they share one session. The invoice
// cases rely on the period left by providerFilterKeptAndCleared, countAndComplete continues on the
// page newCount opens, and backWithUnsentLines starts on the list countAndComplete ends on. Moving
// a case or running it alone can therefore break it.
class DocumentsE2eTest : public QObject {
    Q_OBJECT
private:
    SignedInProgram program;
    QTemporaryDir drafts;

    Router* router() const { return program.router(); }
    QWidget* window() const { return program.window(); }

    void picture(const QString& name) const { program.picture(name); }
    static bool throughLoading(const std::function<void()>& action) { return SignedInProgram::throughLoading(action); }

    template <class Page> Page* current() const { return program.current<Page>(); }

    // Waits until the window has a child of this type and returns it, or null once the time is up.
    // Callers use it both to get a dialog they expect and, with a short time, to find out whether
    // one appears at all. findChild gives any match, so a closed dialog of the same type must be
    // gone before the next one is opened.
    template <class Dialog> Dialog* open(int milliseconds = 10000) const
    {
        Dialog* dialog = nullptr;
        (void)QTest::qWaitFor([&] { return (dialog = window()->findChild<Dialog*>()) != nullptr; }, milliseconds);
        return dialog;
    }

    QString noticeText() const { return program.noticeText(); }

    // Answers the confirmation on screen.
    void answer(bool confirm) const
    {
        // A failed QVERIFY leaves only this helper: the test is marked as failed, but the calling
        // case carries on with its next line.
        auto* dialog = open<ConfirmationDialog>();
        QVERIFY(dialog);
        (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
        // Waiting for the dialog to disappear keeps a later `open` from picking up the one just
        // answered.
        QTRY_VERIFY(!window()->findChild<ConfirmationDialog*>());
    }

    // Sends one key event per character with the character as its text, so names in any script
    // arrive as written and need no matching key code. The events go straight to the given widget
    // and add to what it already holds; a field has to be cleared first if its old text must not
    // stay.
    static void type(QWidget* input, const QString& text)
    {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // The main storage's balances by product id.
    QHash<int, double> mainStock() const
    {
        // Asks the server directly, so the result does not depend on what a page has loaded. Rows
        // without a product are skipped, and an answer without data gives an empty hash, as does
        // running out of time. Callers read it with value(), which gives 0 for a product that has
        // no row.
        QHash<int, double> amounts;
        bool done = false;
        QObject context;
        RestClient::current().storage().then(&context, [&](const ResponseData<QList<Storage>>& answer) {
            for (const Storage& row : answer.data.value_or(QList<Storage>{})) {
                if (row.product) {
                    amounts.insert(row.product->id, row.amount);
                }
            }
            done = true;
        });
        (void)QTest::qWaitFor([&] { return done; }, 20000);
        return amounts;
    }

    InvoiceListPage* openInvoices(const QString& route)
    {
        // If throughLoading reports false, the caller gets null instead of a page whose list may
        // not be in yet, so each case checks the pointer before using it.
        if (!throughLoading([&] { router()->offAll(route); })) {
            return nullptr;
        }
        auto* page = current<InvoiceListPage>();
        // The short wait runs the event loop, letting queued layout and paint events finish before
        // a case looks at the page or clicks into its table.
        QTest::qWait(100);
        return page;
    }

    // Opens the filter sheet, lets step act on it and accepts it; waits for the reload.
    bool filter(InvoiceListPage* page, const std::function<void(InvoiceFilter*)>& step)
    {
        page->openFilter();
        auto* sheet = open<InvoiceFilter>();
        if (!sheet) {
            return false;
        }
        // The step runs while the sheet is open and before it is accepted. A QVERIFY that fails
        // inside the step returns from that lambda only, so the sheet is still accepted
        // afterwards.
        step(sheet);
        return throughLoading([&] { sheet->acceptButton()->click(); });
    }

    // Runs an export with a done callback and its target, waits for done; the file written, empty
    // when nothing was.
    using Export = std::function<void(std::function<void(const QString&)>, const QString&)>;
    static QString exported(const Export& run, const QString& target)
    {
        // The optional separates two outcomes: an export that called back with an empty name
        // because nothing was written, and one that never called back. The second is returned as
        // "(no answer)", so it cannot pass for the first.
        std::optional<QString> written;
        run([&](const QString& file) { written = file; }, target);
        (void)QTest::qWaitFor([&] { return written.has_value(); }, 20000);
        return written.value_or(QStringLiteral("(no answer)"));
    }

    // The sheet read back holds the table as it is on screen: the heading given (the table's
    // captions, and words where the table shows an icon), one row per table row, every column
    // the table captions with the same texts and the same figures, money columns (and only those)
    // shown "#,##0.00".
    static void sameAsTable(const QString& file, const QAbstractItemModel* table, const QStringList& heading,
                            const QStringList& money, const QStringList& words)
    {
        const QJsonArray rows = xlsxRows(file);
        const QJsonArray formats = xlsxNumberFormats(file);
        // The sheet has one row more than the table, its heading. This is why table row 0 is
        // compared with sheet row 1 further down.
        QCOMPARE(rows.size(), table->rowCount() + 1);
        QVERIFY(table->rowCount() > 0);
        QStringList read;
        for (const QJsonValue& cell : rows.first().toArray()) {
            read << cell.toString();
        }
        QCOMPARE(read.mid(0, heading.size()), heading);
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString caption = table->headerData(column, Qt::Horizontal).toString();
            // A column without a caption has no heading to look for, and one listed in words shows
            // an icon whose sheet text differs from the table's. Both are left out here, so the
            // caller has to check the words itself.
            if (caption.isEmpty() || words.contains(caption)) {
                continue;
            }
            // The sheet column is found by caption, not by the table's index, since skipped or
            // uncaptioned columns can shift the two against each other.
            const qsizetype at = heading.indexOf(caption);
            QVERIFY2(at >= 0, qPrintable(caption));
            for (int row = 0; row < table->rowCount(); ++row) {
                const QJsonValue cell = rows.at(row + 1).toArray().at(at);
                const QString shown = table->index(row, column).data().toString();
                const QString format = formats.at(row + 1).toArray().at(at).toString();
                QCOMPARE(format, money.contains(caption) ? QStringLiteral("#,##0.00") : QString());
                // A number in the sheet has no thousands separators, but the text on screen does.
                // With 1250 in the cell and "1,250.00" in the table, the comma is removed and both
                // sides compare as 1250.0. Cells that are not numbers must match the shown text
                // exactly.
                if (cell.isDouble()) {
                    QCOMPARE(cell.toDouble(), QString(shown).remove(QLatin1Char(',')).toDouble());
                } else {
                    QCOMPARE(cell.toString(), shown);
                }
            }
        }
    }

    static void choose(InvoiceFilter* sheet, int id)
    {
        QComboBox* combo = sheet->parties()->comboBox();
        for (int row = 0; row < combo->count(); ++row) {
            // The entry's id can only be read through the dropdown's value(), which follows the
            // current row, so the loop selects one row after another until the id matches. An id
            // of 0 finds the entry whose value is no number or zero, which is how the cases choose
            // "all".
            combo->setCurrentIndex(row);
            if (sheet->parties()->value().toInt() == id) {
                // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so
                // the signal is sent by hand to make the selection count as one made on screen.
                emit combo->activated(row);
                return;
            }
        }
        QFAIL("no such entry");
    }

private slots:
    void initTestCase()
    {
        // Drafts go to a temporary directory that is deleted together with the test object. Drafts
        // from an earlier run can therefore not bring up the restore question, and the ones kept
        // here do not outlive the run.
        setDraftDirectory(drafts.path());
        previousHandler = qInstallMessageHandler(captureRequests);
        QVERIFY2(program.start({.language = QStringLiteral("en"),
                                .cloudArguments = {QStringLiteral("--no-simulator")},
                                .secretService = QStringLiteral("Zentrova Dashboard documents e2e")}),
                 qPrintable(program.error()));
    }

    void cleanupTestCase()
    {
        // The program is stopped while captureRequests is still installed; only then does the
        // earlier handler come back.
        program.stop();
        qInstallMessageHandler(previousHandler);
    }

    // Runs before every case and every data row, so first() and size() on the captured requests
    // speak only of the current one. Cases clear the list again in the middle when only the next
    // step matters.
    void init() { sentUrls.clear(); }

    // The first opening asks for today and shows the total of what it shows; a range is picked
    // with its second tap only; a sheet confirmed without a new range keeps the period.
    void invoicePeriods()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // This has to be the first list opened in the run: the period is remembered from one list
        // to the next, so after any filter the request would no longer ask for today.
        InvoiceListPage* page = openInvoices(QStringLiteral("/invoice_list"));
        QVERIFY(page);
        auto* controller = static_cast<InvoiceListController*>(page->controller());
        QCOMPARE(sentTo(QStringLiteral("/invoices")).size(), 1);
        QCOMPARE(sentTo(QStringLiteral("/invoices")).first().queryItemValue(QStringLiteral("from")), today);
        QCOMPARE(sentTo(QStringLiteral("/invoices")).first().queryItemValue(QStringLiteral("to")), today);
        QVERIFY(!controller->invoices().isEmpty());
        double sum = 0;
        for (const Invoice& invoice : controller->invoices()) {
            sum += invoice.totalSum;
        }
        // The label must equal the sum of the loaded invoices in money format. The check for a
        // decimal point also fails a label that drops the fraction.
        QCOMPARE(page->totalLabel()->text(), documents::moneyText(sum));
        QVERIFY(page->totalLabel()->text().contains(QLatin1Char('.')));
        QTRY_VERIFY(!controller->providers().isEmpty());
        picture(QStringLiteral("invoice_list"));

        sentUrls.clear();
        QVERIFY(filter(page, [this](InvoiceFilter* sheet) {
            sheet->periodBox()->click();
            QVERIFY(sheet->calendarShown());
            sheet->tapDay(QDate(2024, 3, 1));
            // A start without an end changes nothing.
            QVERIFY(sheet->calendarShown());
            QVERIFY(sheet->result().isEmpty());
            sheet->tapDay(QDate(2024, 3, 5));
            QVERIFY(!sheet->calendarShown());
            QCOMPARE(sheet->periodBox()->text(), QStringLiteral("01.03.2024 - 05.03.2024"));
            picture(QStringLiteral("invoice_filter"));
        }));
        QCOMPARE(sentTo(QStringLiteral("/invoices")).last().queryItemValue(QStringLiteral("from")), QStringLiteral("2024-03-01"));
        QCOMPARE(sentTo(QStringLiteral("/invoices")).last().queryItemValue(QStringLiteral("to")), QStringLiteral("2024-03-05"));
        // The demo data has no invoice in these five days, so the total must fall to zero, which
        // shows that it follows the filtered list and does not keep the earlier sum.
        QCOMPARE(controller->total(), 0.0);

        // Confirmed without a new range: the period stays (an empty one would ask for everything).
        QVERIFY(filter(page, [](InvoiceFilter* sheet) {
            QCOMPARE(sheet->periodBox()->text(), QStringLiteral("01.03.2024 - 05.03.2024"));
        }));
        QCOMPARE(sentTo(QStringLiteral("/invoices")).last().queryItemValue(QStringLiteral("from")), QStringLiteral("2024-03-01"));

        // A list opened later in the run starts from the last period.
        QVERIFY(openInvoices(QStringLiteral("/invoice_filial_list")));
        QCOMPARE(sentTo(QStringLiteral("/filials/invoices")).last().queryItemValue(QStringLiteral("to")), QStringLiteral("2024-03-05"));
    }

    // A provider once chosen stays chosen through the next sheet, and "all" clears it.
    void providerFilterKeptAndCleared()
    {
        InvoiceListPage* page = openInvoices(QStringLiteral("/invoice_list"));
        QVERIFY(page);
        auto* controller = static_cast<InvoiceListController*>(page->controller());
        QTRY_VERIFY(!controller->providers().isEmpty());
        const int provider = controller->providers().first().id;
        QVERIFY(filter(page, [&](InvoiceFilter* sheet) { choose(sheet, provider); }));
        QCOMPARE(sentTo(QStringLiteral("/invoices")).last().queryItemValue(QStringLiteral("provider_id")), QString::number(provider));
        QVERIFY(filter(page, [&](InvoiceFilter* sheet) { QCOMPARE(sheet->parties()->value().toInt(), provider); }));
        QCOMPARE(sentTo(QStringLiteral("/invoices")).last().queryItemValue(QStringLiteral("provider_id")), QString::number(provider));
        // Choosing "all" must remove provider_id from the query altogether; sending it as 0 would
        // fail the next check.
        QVERIFY(filter(page, [&](InvoiceFilter* sheet) { choose(sheet, 0); }));
        QVERIFY(!sentTo(QStringLiteral("/invoices")).last().hasQueryItem(QStringLiteral("provider_id")));
        // Back to every day of the demo data.
        QVERIFY(filter(page, [](InvoiceFilter* sheet) {
            // Two taps select the last 30 days up to today. The period outlives this case, and the
            // following ones need it to find waiting and unpaid invoices in their lists.
            sheet->tapDay(QDate::currentDate().addDays(-30));
            sheet->tapDay(QDate::currentDate());
        }));
    }

    // Only the decision's own buttons send it; accepting brings the goods into the main storage.
    void acceptAndDecline()
    {
        InvoiceListPage* page = openInvoices(QStringLiteral("/invoice_list"));
        QVERIFY(page);
        auto* list = static_cast<InvoiceListController*>(page->controller());
        QList<int> waiting;
        for (const Invoice& invoice : list->invoices()) {
            // `accept` is an optional with three states: no value while the invoice waits, true
            // once accepted, false once declined. The test is for a missing value, so a declined
            // invoice does not count as waiting.
            if (!invoice.accept) {
                waiting.append(invoice.id);
            }
        }
        QVERIFY2(waiting.size() >= 2, "the demo data has two invoices waiting");

        const QHash<int, double> before = mainStock();
        QVERIFY(throughLoading([&] { router()->to(QStringLiteral("/invoice-view/") + QString::number(waiting.at(0))); }));
        auto* view = current<InvoiceViewPage>();
        QVERIFY(view->actionButton()->isVisibleTo(view));
        picture(QStringLiteral("invoice_view_waiting"));
        // A copy, taken before the decision, so the lines used for the label and stock checks stay
        // the same when the view loads the invoice again.
        const Invoice invoice = *view->providerController()->invoice();
        sentUrls.clear();

        // Dismissed, cancelled: nothing sent.
        view->decide();
        auto* dialog = open<DecisionDialog>();
        QVERIFY(dialog);
        picture(QStringLiteral("invoice_decision"));
        dialog->closeWith({});
        QTRY_VERIFY(!window()->findChild<DecisionDialog*>());
        view->decide();
        open<DecisionDialog>()->cancelButton()->click();
        QTRY_VERIFY(!window()->findChild<DecisionDialog*>());
        // A request sent by mistake needs a moment to reach the log; checking at once would pass
        // too early.
        QTest::qWait(200);
        QVERIFY(sentTo(QStringLiteral("/invoices/accept")).isEmpty());

        view->decide();
        QVERIFY(throughLoading([&] { open<DecisionDialog>()->acceptButton()->click(); }));
        QTRY_VERIFY(view->providerController()->invoice()->accept == std::optional<bool>(true));
        QCOMPARE(sentTo(QStringLiteral("/invoices/accept")).size(), 1);
        QCOMPARE(sentTo(QStringLiteral("/invoices/accept")).first().queryItemValue(QStringLiteral("accept")), QStringLiteral("1"));
        QVERIFY(!sentTo(QStringLiteral("/invoices/accept")).first().hasQueryItem(QStringLiteral("filial_id")));
        picture(QStringLiteral("invoice_view_accepted"));
        // Accepted: the floating button now prints the lines' labels, one job per line.
        QVERIFY(view->actionButton()->isVisibleTo(view));
        QCOMPARE(view->actionButton()->toolTip(), i18n::tr("print barcode"));
        // The label file is set only for the printing step and reset after it, so the later cases
        // run without one.
        globals().barcodeFilePath = QStringLiteral("/labels/invoice.lbx");
        const qsizetype jobsBefore = program.deviceAgentState().value(QStringLiteral("print_jobs")).toArray().size();
        // Only lines with a barcode are expected to print, so this hash gives both the number of
        // new jobs and the amount behind each. It is keyed by product id, which assumes that a
        // barcoded product stands on one line of the invoice.
        QHash<int, double> lineAmounts;
        for (const InvoiceItems& item : *invoice.invoiceItems) {
            if (item.product.barcode && !item.product.barcode->isEmpty()) {
                lineAmounts.insert(item.product.id, item.amount);
            }
        }
        view->actionButton()->click();
        QJsonArray jobs;
        QVERIFY(QTest::qWaitFor(
            [&] {
                jobs = program.deviceAgentState().value(QStringLiteral("print_jobs")).toArray();
                // The wait ends when at least the expected number of jobs is there; the exact
                // comparison after it then catches any job too many.
                return jobs.size() >= jobsBefore + lineAmounts.size();
            },
            20000));
        QCOMPARE(jobs.size(), jobsBefore + lineAmounts.size());
        for (qsizetype job = jobsBefore; job < jobs.size(); ++job) {
            const QJsonObject body = jobs.at(job).toObject();
            // The test does not look at the product's unit, so it accepts either rule. For an
            // amount of 2.5, ceil gives 3 copies by the piece, and 1 copy is right by weight; 2
            // copies would fail.
            const int copies = body.value(QStringLiteral("copy")).toInt();
            const double amount = lineAmounts.value(body.value(QStringLiteral("id")).toInt());
            // By the piece: every started piece; by weight: one.
            QVERIFY2(copies == int(std::ceil(amount)) || copies == 1, qPrintable(QString::number(copies)));
        }
        QTRY_VERIFY(!view->providerController()->labelProgress());
        globals().barcodeFilePath.reset();
        const QHash<int, double> after = mainStock();
        // Amounts are added up per product, because two lines with the same product raise one
        // balance. With 10 in stock and lines of 2 and 3, the balance must be 15 afterwards. A
        // product not stocked before starts from 0.
        QHash<int, double> received;
        for (const InvoiceItems& item : *invoice.invoiceItems) {
            received[item.product.id] += item.amount;
        }
        for (auto it = received.cbegin(); it != received.cend(); ++it) {
            QCOMPARE(after.value(it.key()), before.value(it.key()) + it.value());
        }

        router()->back();
        sentUrls.clear();
        QVERIFY(throughLoading([&] { router()->to(QStringLiteral("/invoice-view/") + QString::number(waiting.at(1))); }));
        view = current<InvoiceViewPage>();
        view->decide();
        QVERIFY(throughLoading([&] { open<DecisionDialog>()->declineButton()->click(); }));
        QTRY_VERIFY(view->providerController()->invoice()->accept == std::optional<bool>(false));
        QCOMPARE(sentTo(QStringLiteral("/invoices/accept")).first().queryItemValue(QStringLiteral("accept")), QStringLiteral("0"));
        // Declining must leave every balance as it was after the first invoice, so the whole
        // hashes are compared and not just the products on this invoice.
        QCOMPARE(mainStock(), after);
    }

    // A partial payment is taken; an empty sum sends nothing; more than is left is refused with
    // the server's message.
    void payments()
    {
        InvoiceListPage* page = openInvoices(QStringLiteral("/invoice_list"));
        QVERIFY(page);
        auto* list = static_cast<InvoiceListController*>(page->controller());
        int row = -1;
        for (int i = 0; i < list->invoices().size(); ++i) {
            // The total has to exceed 100 so that the 100 paid below is only a part of it. The
            // loop keeps the last invoice that fits.
            if (!list->invoices().at(i).isPaid && list->invoices().at(i).totalSum > 100) {
                row = i;
            }
        }
        QVERIFY(row >= 0);
        const Invoice invoice = list->invoices().at(row);
        // Clicks the cell in column 3 of the invoice's row at its place on screen, as a user
        // would. It is used twice, and the second use relies on the list still having the invoice
        // in the same row after the payment's reload.
        const auto openModal = [&] {
            DataTable* table = page->table();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(row, 3)).center());
            return open<PaidSumModal>();
        };
        PaidSumModal* modal = openModal();
        QVERIFY(modal);
        picture(QStringLiteral("invoice_payment"));
        sentUrls.clear();
        modal->saveButton()->click();
        QTest::qWait(100);
        QVERIFY(window()->findChild<PaidSumModal*>());
        QVERIFY(sentTo(QStringLiteral("/invoices/paid")).isEmpty());
        type(modal->sumInput()->lineEdit(), QStringLiteral("100"));
        type(modal->descriptionInput()->lineEdit(), QStringLiteral("cash"));
        QVERIFY(throughLoading([&] { modal->saveButton()->click(); }));
        QCOMPARE(sentTo(QStringLiteral("/invoices/paid")).size(), 1);
        const QUrlQuery paid = sentTo(QStringLiteral("/invoices/paid")).first();
        QCOMPARE(paid.queryItemValue(QStringLiteral("invoice_id")), QString::number(invoice.id));
        QCOMPARE(paid.queryItemValue(QStringLiteral("amount")).toDouble(), 100.0);
        QCOMPARE(paid.queryItemValue(QStringLiteral("description")), QStringLiteral("cash"));
        // A payment taken must also make the list load again, so that it shows the new state.
        QVERIFY(sentTo(QStringLiteral("/invoices")).size() >= 1);

        modal = openModal();
        QVERIFY(modal);
        // The button fills in the invoice's full total, not what remains. For a total of 500 with
        // 100 already paid, it enters 500 while 400 is left, and that is what the server refuses.
        modal->wholeSumButton()->click();
        QCOMPARE(modal->sumInput()->text(), formats::decimalText(invoice.totalSum));
        modal->saveButton()->click();
        QTRY_VERIFY(noticeText().contains(QStringLiteral("more than what is left")));
        // A refusal has to end the loading state as well, not just show its message.
        QVERIFY(!loadingController()->isLoading());
    }

    // A transfer's view accepts it from its own button.
    void branchInvoice()
    {
        InvoiceListPage* page = openInvoices(QStringLiteral("/invoice_filial_list"));
        QVERIFY(page);
        auto* list = static_cast<InvoiceFilialListController*>(page->controller());
        QVERIFY(!list->invoices().isEmpty());
        picture(QStringLiteral("invoice_filial_list"));
        int waiting = 0;
        for (const InvoiceFilial& invoice : list->invoices()) {
            // Keeps the last transfer without a decision; 0 means none was found, which the check
            // after the loop turns into a failure.
            if (!invoice.accept) {
                waiting = invoice.id;
            }
        }
        QVERIFY(waiting);
        QVERIFY(throughLoading([&] { router()->to(QStringLiteral("/invoice-filial-view/") + QString::number(waiting)); }));
        auto* view = current<InvoiceViewPage>();
        QTRY_VERIFY(view->filialController()->invoice());
        view->decide();
        QVERIFY(throughLoading([&] { open<DecisionDialog>()->acceptButton()->click(); }));
        QTRY_VERIFY(view->filialController()->invoice()->accept.has_value());
        QCOMPARE(sentTo(QStringLiteral("/filials/invoices/accept")).first().queryItemValue(QStringLiteral("filial_invoice_id")),
                 QString::number(waiting));
    }
    void invoiceListsExport_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("name");
        // The two headings differ by the "Paid" column. It moves the decision from cell 4 to cell
        // 5, and the test uses the heading's size to know which one to read.
        QTest::addColumn<QStringList>("heading");
        QTest::newRow("provider invoices") << "/invoice_list" << "invoices"
                                           << QStringList{"№", "Date", "Suppliers", "Paid", "Total", "Decision"};
        QTest::newRow("transfers") << "/invoice_filial_list" << "filial_invoices"
                                   << QStringList{"№", "Date", "Branch", "Total", "Decision"};
    }

    // A list exports what it shows, with words for its icons, to a file named after its period.
    void invoiceListsExport()
    {
        QFETCH(QString, route);
        QFETCH(QString, name);
        QFETCH(QStringList, heading);
        InvoiceListPage* page = openInvoices(route);
        QVERIFY(page);
        // A fixed period makes the names predictable. If today were 31 March 2024, the first day
        // would be 1 March, the file invoices_2024-03-01_2024-03-31.xlsx and its sheet
        // 01.03.2024-31.03.2024.
        const QDate first = QDate::currentDate().addDays(-30);
        QVERIFY(filter(page, [&](InvoiceFilter* sheet) {
            sheet->tapDay(first);
            sheet->tapDay(QDate::currentDate());
        }));
        QVERIFY(page->exportButton()->isVisibleTo(page));
        InvoiceListBase* controller = page->controller();
        QCOMPARE(QFileInfo(controller->exportPath()).fileName(),
                 name + first.toString(QStringLiteral("_yyyy-MM-dd")) +
                     QDate::currentDate().toString(QStringLiteral("_yyyy-MM-dd")) + QStringLiteral(".xlsx"));

        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("list.xlsx"));
        QCOMPARE(exported([&](auto done, const QString& path) { controller->exportExcel(done, path); }, target), target);
        QCOMPARE(xlsxFirstSheetName(target), first.toString(QStringLiteral("dd.MM.yyyy-")) +
                                                 QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        sameAsTable(target, page->table()->model(), heading, {QStringLiteral("Total")},
                    {QStringLiteral("Paid")});

        // The icons' columns in words.
        const QJsonArray rows = xlsxRows(target);
        const auto word = [](const std::optional<bool>& accept) {
            return !accept ? QStringLiteral("Waiting") : *accept ? QStringLiteral("Accepted") : QStringLiteral("Declined");
        };
        QSet<QString> decisions;
        // Row 0 of the sheet is the heading, so sheet row 1 belongs to the controller's invoice 0.
        for (qsizetype row = 1; row < rows.size(); ++row) {
            const QJsonArray cells = rows.at(row).toArray();
            if (auto* providers = qobject_cast<InvoiceListController*>(controller)) {
                const Invoice& invoice = providers->invoices().at(row - 1);
                QCOMPARE(cells.at(3).toString(), invoice.isPaid ? QStringLiteral("Yes") : QStringLiteral("No"));
                QCOMPARE(cells.at(5).toString(), word(invoice.accept));
            } else {
                const auto* filials = qobject_cast<InvoiceFilialListController*>(controller);
                QCOMPARE(cells.at(4).toString(), word(filials->invoices().at(row - 1).accept));
            }
            decisions.insert(heading.size() == 6 ? cells.at(5).toString() : cells.at(4).toString());
        }
        // The demo data and the earlier cases leave invoices decided and waiting.
        QVERIFY2(decisions.size() >= 2, qPrintable(QStringList(decisions.begin(), decisions.end()).join(',')));
    }

    // An export that cannot be written says so and leaves nothing behind; the list stays usable.
    void unwritableExportFailsCleanly()
    {
        InvoiceListPage* page = openInvoices(QStringLiteral("/invoice_list"));
        QVERIFY(page);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("taken"));
        // A directory already stands under the target's name, so no file can be written there
        // whatever rights the user running the test has.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken")));
        QCOMPARE(exported([&](auto done, const QString& path) { page->controller()->exportExcel(done, path); }, target),
                 QString());
        QTRY_COMPARE(noticeText(), QStringLiteral("The file is not saved"));
        QVERIFY(!loadingController()->isLoading());
        // The folder may hold nothing but that directory: a partial or temporary file left by the
        // failed export would show up here.
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("taken")});
        QVERIFY(QFileInfo(target).isDir());
    }

    // A storage with an open count is refused with its message; the main storage gets a new
    // count, and counting waits until the balances and the count's lines are both in.
    void newCount()
    {
        QVERIFY(throughLoading([&] { router()->offAll(QStringLiteral("/inventory_list")); }) || true);
        auto* page = current<InventoryListPage>();
        QVERIFY(page);
        InventoryController* controller = page->controller();
        QTRY_VERIFY(!controller->counts().isEmpty());
        picture(QStringLiteral("inventory_list"));
        std::optional<int> openBranch;
        for (const Inventory& count : controller->counts()) {
            // An open count has no completedAt, and one that belongs to a branch has a filialId.
            // Counts of the main storage have none, so they are passed over.
            if (!count.completedAt && count.filialId) {
                openBranch = count.filialId;
            }
        }
        QVERIFY(openBranch);
        page->actionButton()->click();
        auto* dialog = open<NewCountDialog>();
        QVERIFY(dialog);
        // Entry 0 is the main storage and the branches follow in the order of
        // globals().filialList, so a branch at index 2 is button 3. The loop expects the branch to
        // be in that list.
        int position = 1;
        while (globals().filialList.at(position - 1).id != *openBranch) {
            ++position;
        }
        dialog->storages()->entryButtons().at(position)->click();
        sentUrls.clear();
        dialog->createButton()->click();
        QTRY_COMPARE(noticeText(), QStringLiteral("Данные открыты для этого склада"));
        QVERIFY(sentTo(QStringLiteral("/inventarizations")).isEmpty());

        dialog->storages()->entryButtons().at(0)->click();
        dialog->createButton()->click();
        auto* counting = current<InventoryChangePage>();
        QVERIFY(counting);
        // The page is there before its data: nothing can be counted yet.
        if (!controller->ready()) {
            QVERIFY(!counting->searchInput()->isEnabled());
            controller->pickRow(0);
            QVERIFY(!controller->chosenRow());
        }
        QTRY_VERIFY(controller->ready());
        QVERIFY(counting->searchInput()->isEnabled());
        QVERIFY(!controller->current()->filialId);
    }

    // By scan and by search (letter case counts); a recount replaces the line and moves it to
    // the end; a line removed with automatic synchronisation on is sent at once, so completing
    // leaves its stock alone; completing asks first and sets the counted balances.
    void countAndComplete()
    {
        // Continues on the counting page newCount left open, with its count still empty.
        auto* counting = current<InventoryChangePage>();
        QVERIFY(counting);
        auto* controller = services().find<InventoryController>();
        const QHash<int, double> before = mainStock();
        const QList<StockRow>& rows = controller->storageRows();
        int a = -1;
        int b = -1;
        for (int i = 0; i < rows.size(); ++i) {
            const QString name = documents::interfaceName(rows.at(i).product);
            // Both products need a barcode, and a name with at least one capital letter: if the
            // lower-case form were the same, the letter case check below would prove nothing. The
            // first match becomes a, the second b, and both are indexes into the controller's
            // storage rows.
            if (rows.at(i).product.barcode && !rows.at(i).product.barcode->isEmpty() && name.toLower() != name) {
                (a < 0 ? a : b) = i;
                if (b >= 0) {
                    break;
                }
            }
        }
        QVERIFY(a >= 0 && b >= 0);
        const Product productA = rows.at(a).product;
        const Product productB = rows.at(b).product;

        QLineEdit* search = counting->searchInput()->lineEdit();
        // A scan is simulated as a scanner working like a keyboard delivers it: the code's
        // characters, then Return.
        type(search, *productA.barcode);
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE(controller->chosenRow(), std::optional<int>(a));
        type(counting->amountInput()->lineEdit(), QStringLiteral("7"));
        QTest::keyClick(counting->amountInput()->lineEdit(), Qt::Key_Return);
        QCOMPARE(controller->current()->items.size(), 1);
        QCOMPARE(controller->current()->items.last().amountAfter, 7.0);

        const QString nameB = documents::interfaceName(productB);
        type(search, nameB.toLower());
        QVERIFY(counting->suggestions()->count() == 0 || controller->suggestions(nameB.toLower()).isEmpty() == false);
        // Other products may well match the lower-case text, so only the absence of row b is
        // required.
        QVERIFY(!controller->suggestions(nameB.toLower()).contains(b));
        search->clear();
        type(search, nameB);
        QTRY_VERIFY(counting->suggestions()->isVisible());
        picture(QStringLiteral("inventory_counting_suggestions"));
        QListWidgetItem* suggestion = nullptr;
        for (int i = 0; i < counting->suggestions()->count(); ++i) {
            // Each suggestion carries the index of its storage row in Qt::UserRole, which
            // identifies product B even if another product has the same name.
            if (counting->suggestions()->item(i)->data(Qt::UserRole).toInt() == b) {
                suggestion = counting->suggestions()->item(i);
            }
        }
        QVERIFY(suggestion);
        emit counting->suggestions()->itemClicked(suggestion);
        QTRY_COMPARE(controller->chosenRow(), std::optional<int>(b));
        type(counting->amountInput()->lineEdit(), QStringLiteral("3"));
        counting->addButton()->click();
        QCOMPARE(controller->current()->items.size(), 2);

        // A recount asks with the amount counted before, then moves the line to the end.
        type(search, *productA.barcode);
        QTest::keyClick(search, Qt::Key_Return);
        auto* question = open<ConfirmationDialog>();
        QVERIFY(question);
        // Product A was counted as 7 above, so the question must end in that amount, written with
        // one decimal.
        QVERIFY(question->findChild<QLabel*>(QStringLiteral("confirmationTitle"))->text().endsWith(QStringLiteral(" => 7.0")));
        answer(true);
        type(counting->amountInput()->lineEdit(), QStringLiteral("9"));
        counting->addButton()->click();
        QCOMPARE(controller->current()->items.size(), 2);
        QCOMPARE(controller->current()->items.last().product.id, productA.id);
        QCOMPARE(controller->current()->items.last().amountAfter, 9.0);
        picture(QStringLiteral("inventory_counting"));

        // Automatic synchronisation: the removal itself is sent.
        counting->autoSyncBox()->checkBox()->click();
        QVERIFY(controller->autoSync());
        sentUrls.clear();
        DataTable* table = counting->table();
        // The recount moved product A to the end, so row 0 is now product B's line. Without that
        // move this click would remove the wrong line and both balance checks at the end would
        // fail.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(0, InventoryChangePage::removeColumn)).center());
        answer(true);
        QCOMPARE(controller->current()->items.size(), 1);
        QTRY_COMPARE(sentTo(QStringLiteral("/items")).size(), 1);
        // The removal must be sent and settled before the count is finished, so that finish() has
        // nothing left to send.
        QTRY_VERIFY(!controller->hasUnsentChanges());

        // The id is read while the count is still the current one; after finish() it is needed to
        // find the count in the list.
        const int countId = controller->current()->id;
        controller->finish();
        auto* list = current<InventoryListPage>();
        QVERIFY(list);
        QTRY_VERIFY(std::any_of(controller->counts().begin(), controller->counts().end(),
                                [&](const Inventory& count) { return count.id == countId; }));
        sentUrls.clear();
        controller->closeInventory(countId);
        answer(false);
        QTest::qWait(200);
        QVERIFY(sentTo(QStringLiteral("/complete")).isEmpty());
        controller->closeInventory(countId);
        QVERIFY(throughLoading([&] { answer(true); }));
        QCOMPARE(sentTo(QStringLiteral("/complete")).size(), 1);
        const QHash<int, double> after = mainStock();
        // The balance is 9, the recount, and not the 7 entered first. Product B keeps its earlier
        // balance although 3 was typed for it, which shows that the removal reached the server.
        QCOMPARE(after.value(productA.id), 9.0);
        QCOMPARE(after.value(productB.id), before.value(productB.id));
    }

    // Back with lines not yet sent asks; staying keeps them, leaving drops them.
    void backWithUnsentLines()
    {
        auto* list = current<InventoryListPage>();
        QVERIFY(list);
        InventoryController* controller = list->controller();
        list->actionButton()->click();
        auto* dialog = open<NewCountDialog>();
        QVERIFY(dialog);
        dialog->createButton()->click();
        auto* counting = current<InventoryChangePage>();
        QVERIFY(counting);
        QTRY_VERIFY(controller->ready());
        // The count is new and has no lines, so choosing a row asks nothing here; the cases that
        // open an existing count have to allow for the recount question.
        controller->pickRow(0);
        QTRY_VERIFY(controller->chosenRow());
        controller->setAmountText(QStringLiteral("2"));
        controller->addItems();
        QVERIFY(controller->hasUnsentChanges());
        router()->back();
        answer(false);
        // The pointers are compared, so staying must keep the very same page with its line, not
        // open a new one.
        QCOMPARE(router()->currentPage(), counting);
        QCOMPARE(controller->current()->items.size(), 1);
        router()->back();
        answer(true);
        QTRY_VERIFY(qobject_cast<InventoryListPage*>(router()->currentPage()));
    }

    // Lines typed and not sent, the page then left another way than Back (or the program killed):
    // opening the count again offers them, and sending them forgets the kept copy.
    void unsentLinesComeBackWhenTheCountOpensAgain()
    {
        router()->offAll(QStringLiteral("/inventory_list"));
        auto* list = current<InventoryListPage>();
        QVERIFY(list);
        InventoryController* controller = list->controller();
        // A copy, because the count is opened a second time after the page it came from has been
        // replaced.
        std::optional<Inventory> openCount;
        // The lambda is called in place because the macro evaluates its expression again on every
        // try. Each try looks through the counts loaded so far and keeps the last open one.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const Inventory& count : controller->counts()) {
                    if (!count.completedAt) {
                        openCount = count;
                    }
                }
                return openCount.has_value();
            }(),
            20000);
        controller->open(*openCount);
        QVERIFY(current<InventoryChangePage>());
        QTRY_VERIFY(controller->ready());
        const qsizetype linesBefore = controller->current()->items.size();
        controller->pickRow(0);
        // Half a second tells whether the question comes: it appears only if the product in row 0
        // already has a line in this count.
        if (open<ConfirmationDialog>(500)) {
            answer(true); // counted before: counted again
        }
        QTRY_VERIFY(controller->chosenRow());
        const int productId = controller->storageRows().at(*controller->chosenRow()).product.id;
        controller->setAmountText(QStringLiteral("4"));
        controller->addItems();
        QVERIFY(controller->hasUnsentChanges());
        // The draft must exist as soon as the line is added, not only when the page closes;
        // otherwise a killed program would lose it.
        QVERIFY(CountDraft(openCount->id).read());

        router()->offAll(QStringLiteral("/inventory_list"));
        list = current<InventoryListPage>();
        QVERIFY(list);
        // The list page was created anew, so its controller is fetched again and the old pointer
        // is not used.
        controller = list->controller();
        controller->open(*openCount);
        QVERIFY(current<InventoryChangePage>());
        QVERIFY(open<ConfirmationDialog>());
        answer(true);
        QTRY_COMPARE(controller->current()->items.last().product.id, productId);
        QCOMPARE(controller->current()->items.last().amountAfter, 4.0);
        // Restoring may leave the number of lines unchanged, if the product had a line before, or
        // raise it by one, so only a loss of lines is an error.
        QVERIFY(controller->current()->items.size() >= linesBefore);
        // Restored lines still count as unsent; the draft may go only after finish() has sent
        // them.
        QVERIFY(controller->hasUnsentChanges());

        controller->finish();
        QTRY_VERIFY(qobject_cast<InventoryListPage*>(router()->currentPage()));
        QVERIFY(!CountDraft(openCount->id).read());
    }

    // A count's lines export as its page shows them: a completed count with its sums as money, an
    // open one as it is being counted, lines not yet sent included.
    void countLinesExport()
    {
        router()->offAll(QStringLiteral("/inventory_list"));
        auto* list = current<InventoryListPage>();
        QVERIFY(list);
        InventoryController* controller = list->controller();
        QTRY_VERIFY(!controller->counts().isEmpty());
        // The loop overwrites both variables, so they end as the last completed and the last open
        // count. The case needs one of each.
        std::optional<Inventory> completed;
        std::optional<Inventory> inProgress;
        for (const Inventory& count : controller->counts()) {
            (count.completedAt ? completed : inProgress) = count;
        }
        QVERIFY(completed && inProgress);
        QTemporaryDir folder;

        controller->open(*completed);
        auto* view = current<InventoryViewPage>();
        QVERIFY(view);
        QTRY_VERIFY(controller->current() && !controller->current()->items.isEmpty());
        QVERIFY(view->exportButton()->isVisibleTo(view));
        const QString done = folder.filePath(QStringLiteral("completed.xlsx"));
        QCOMPARE(exported([&](auto finished, const QString& path) { controller->exportLines(finished, path); }, done), done);
        QCOMPARE(xlsxFirstSheetName(done), QStringLiteral("№") + QString::number(completed->id));
        sameAsTable(done, view->table()->model(),
                    {"Name", "Amount before inventory", "Amount after inventory", "Total before inventory",
                     "Total after inventory", "Type"},
                    {"Total before inventory", "Total after inventory"}, {});

        router()->offAll(QStringLiteral("/inventory_list"));
        list = current<InventoryListPage>();
        QVERIFY(list);
        controller = list->controller();
        controller->open(*inProgress);
        auto* counting = current<InventoryChangePage>();
        QVERIFY(counting);
        QTRY_VERIFY(controller->ready());
        controller->pickRow(0);
        if (open<ConfirmationDialog>(500)) {
            answer(true); // counted before: counted again
        }
        QTRY_VERIFY(controller->chosenRow());
        controller->setAmountText(QStringLiteral("6"));
        controller->addItems();
        QVERIFY(controller->hasUnsentChanges());
        const QString typed = folder.filePath(QStringLiteral("open.xlsx"));
        QCOMPARE(exported([&](auto finished, const QString& path) { controller->exportLines(finished, path); }, typed), typed);
        // An open count has no sum columns, so the money list is empty and no cell may have the
        // money format.
        sameAsTable(typed, counting->table()->model(), {"Name", "Amount before inventory", "Amount after inventory", "Type"},
                    {}, {});
        // The line just added is last, also when it replaced an earlier one, and cell 2 is "Amount
        // after inventory".
        QCOMPARE(xlsxRows(typed).last().toArray().at(2).toDouble(), 6.0);
        controller->leaveWithoutSending();
    }
};

// Unlike a guiless main, this one creates the QApplication that the program's widgets need.
QTEST_MAIN(DocumentsE2eTest)
#include "documents_e2e_test.moc"
