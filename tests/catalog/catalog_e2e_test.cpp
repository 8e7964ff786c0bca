// The catalog members' list, create and edit pages against the demo cloud, started by the test.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "utils/service_locator.h"
#include "components/button/main_button.h"
#include "components/fab/floating_action_menu.h"
#include "components/input/dropdown_input.h"
#include "components/input/text_input.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "features/setup/installation_controller.h"
#include "constants/installation_settings.h"
#include "signed_in_program.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/catalog/catalog_controller.h"
#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/catalog_list_page.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/ui/barcode_listener.h"
#include "features/catalog/products/ui/copies_dialog.h"
#include "features/catalog/products/ui/product_list_page.h"
#include "features/catalog/products/products_controller.h"
#include "features/catalog/stuffs/ui/amount_dialog.h"
#include "features/catalog/stuffs/ui/stuff_structure.h"
#include "features/catalog/stuffs/stuffs_controller.h"
#include "components/input/number_input.h"
#include "components/loading/confirmation_dialog.h"
#include "features/catalog/ui/pickers/provider_screen.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/remote_picture.h"
#include "features/catalog/products/ui/search_products.h"
#include "screen/custom_appbar.h"
#include "features/catalog/ui/pickers/search_stuff.h"
#include "features/loading/loading_controller.h"
#include "repository/app_pref_storage_service.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/translations.h"
#include "xlsx_rows.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QWindow>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

// The JSON bodies the client sent, read from its request log.
QList<QJsonObject> sentBodies;
// Set by initTestCase before the program starts and put back by cleanupTestCase; captureRequests
// passes on to it each message that is not a request log entry.
QtMessageHandler previousHandler = nullptr;

// Installed as Qt's message handler, it takes the client's request log entries out of the stream
// and keeps their JSON objects in sentBodies, in the order logged. The tests read there what was
// sent, so they depend on this category, this prefix and the body marker below.
void captureRequests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("zentrova.http") &&
        message.startsWith(QStringLiteral("REQUEST >>>> "))) {
        // From the first marker to the end, so a body that holds the marker itself stays whole.
        // Without a marker the text is empty, the document is no object and nothing is stored.
        const QString body = message.section(QStringLiteral("\n body : "), 1);
        const QJsonDocument document = QJsonDocument::fromJson(body.toUtf8());
        if (document.isObject()) {
            sentBodies.append(document.object());
        }
        return;
    }
    previousHandler(type, context, message);
}

// Compares the controller name each member carries; the data rows name members this way. An
// unknown name aborts the run through qFatal, which does not return, so the caller needs no check.
const CatalogMember& memberNamed(const QString& controller)
{
    for (const CatalogMember* member : catalogMembers()) {
        if (member->controller == controller) {
            return *member;
        }
    }
    qFatal("no member %s", qPrintable(controller));
}

} // namespace

// Drives one signed-in program through its pages by clicks and keys, then checks the bodies sent,
// the route and the lists. Qt Test runs the private slots as tests in the order declared, so
// helpers sit in plain private sections, and slots ending in _data only supply rows. Records saved
// by one test can remain for the next, so counts are compared with a number read at the start.
class CatalogE2eTest : public QObject {
    Q_OBJECT
private:
    SignedInProgram program;

    Router* router() const { return program.router(); }
    QWidget* window() const { return program.window(); }
    void picture(const QString& name) const { program.picture(name); }
    static bool throughLoading(const std::function<void()>& action) { return SignedInProgram::throughLoading(action); }
    template <class Page> Page* current() const { return program.current<Page>(); }

    // Goes to the member's list route by offAll and gives the list page; null when throughLoading
    // reports false, so check it before use.
    CatalogListPage* openList(const CatalogMember& member)
    {
        if (!throughLoading([&] { router()->offAll(member.routes.list); })) {
            return nullptr;
        }
        return current<CatalogListPage>();
    }

    QString noticeText() const { return program.noticeText(); }

    // Clicks a menu action by its position: delete, edit, add.
    static void menuAction(CatalogListPage* page, int position)
    {
        page->menu()->setExpanded(true);
        page->menu()->actions().at(position)->click();
    }

    // A real click, so it waits for an error notice, which covers the window, to go.
    void clickRow(CatalogListPage* page, int row) const
    {
        // A failing check in a helper leaves only the helper: the test goes on without the click,
        // and its own next check has to notice.
        QVERIFY(QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 5000));
        DataTable* table = page->table();
        // visualRect answers in the viewport's coordinates, so the click goes to the viewport and
        // not to the table widget. The first column's cell stands for the row.
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Gives the row in the shown list, the one the table draws, so the result can go straight to
    // clickRow. The search key must match exactly, case included; the first match wins, and -1
    // means the record is not shown.
    static int rowOf(const CatalogController* controller, const QString& searchText)
    {
        const auto& shown = controller->shownList();
        for (int row = 0; row < shown.size(); ++row) {
            if (controller->member().searchKey(shown.at(row)) == searchText) {
                return row;
            }
        }
        return -1;
    }

    // Types like a keyboard, letters of any script included.
    static void type(QWidget* input, const QString& text)
    {
        // One event per UTF-16 unit, carrying the character as the event's text with no key code;
        // an input inserts the text, so Cyrillic works like Latin. An empty text sends nothing.
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // Types "key=text" entries into the form: a dropdown chooses the entry shown as text ("#0":
    // the first), "value+" types a value and adds it.
    static void fill(QWidget* page, const QStringList& inputs)
    {
        for (const QString& input : inputs) {
            // Split at the first equals sign only: "phone=901234567" gives the key phone and the
            // text 901234567, "value+=XL" gives value+ and XL, and "passport_number=" an empty
            // text, which just clears the input.
            const QString key = input.section(QLatin1Char('='), 0, 0);
            const QString text = input.section(QLatin1Char('='), 1);
            // The text goes into the input named value, and a click on the button adds it.
            // "value+=" types nothing and still clicks, which is how an empty value is added.
            if (key == QLatin1String("value+")) {
                type(page->findChild<QLineEdit*>(QStringLiteral("value")), text);
                page->findChild<QToolButton*>(QStringLiteral("inputAction"))->click();
            } else if (auto* combo = page->findChild<QComboBox*>(key)) {
                // "#0" gives row 0 whatever the entry says, for lists whose texts the test does
                // not know. Other text must equal an entry; findText's -1 for none fails the check
                // below, with the whole input as its message.
                const int row = text.startsWith(QLatin1Char('#')) ? text.mid(1).toInt() : combo->findText(text);
                QVERIFY2(row >= 0, qPrintable(input));
                combo->setCurrentIndex(row);
                // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made
                // by the user; without this emit a form listening to that signal would not see the
                // choice.
                emit combo->activated(row);
            } else if (auto* area = page->findChild<QPlainTextEdit*>(key)) {
                area->clear();
                type(area, text);
            } else if (auto* line = page->findChild<QLineEdit*>(key)) {
                // Select and Backspace instead of clear(): the input is emptied through key
                // events, so textEdited is emitted as for a user, which clear() does not do. On an
                // input already empty nothing changes.
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Backspace);
                type(line, text);
            } else {
                QFAIL(qPrintable(QStringLiteral("no input ") + key));
            }
        }
    }

    // Fills the placeholders of expected bodies with what the session knows. The auth and CRM
    // operations add the company domain to the body themselves.
    static QJsonObject expected(QJsonObject body)
    {
        // Works on its own copy, so the test row keeps its placeholders. Only top-level values
        // equal to a placeholder are replaced: a filial_id of "$filial" becomes the first branch's
        // id, the one that "filial_id=#0" is expected to choose.
        for (auto it = body.begin(); it != body.end(); ++it) {
            if (it.value() == QJsonValue(QStringLiteral("$filial"))) {
                it.value() = globals().filialList.first().id;
            } else if (it.value() == QJsonValue(QStringLiteral("$domain"))) {
                it.value() = globals().domain.value_or(QString());
            } else if (it.value() == QJsonValue(QStringLiteral("$company"))) {
                it.value() = globals().currentUser->company.id;
            }
        }
        return body;
    }

    // Saves the open form and gives the body sent.
    QJsonObject save(CatalogFormPage* page)
    {
        // Emptied first, so the body returned below comes from this save and not from an earlier
        // step.
        sentBodies.clear();
        if (!throughLoading([&] { page->saveButton()->click(); })) {
            // An object that no expected body equals: the caller's comparison fails and prints the
            // reason.
            return {{QStringLiteral("failure"), QStringLiteral("the save did not finish")}};
        }
        // The last body when the save sends more than one; an empty object when no JSON object was
        // sent.
        return sentBodies.isEmpty() ? QJsonObject{} : sentBodies.last();
    }

    // Like openList, for the products route. The page is also a CatalogListPage, so clickRow takes
    // it, while its own type gives the products controller and the scales button.
    ProductListPage* openProducts()
    {
        if (!throughLoading([&] { router()->offAll(QStringLiteral("/products")); })) {
            return nullptr;
        }
        return current<ProductListPage>();
    }

    // Keys as a scanner sends them to the window, gapMs apart, then Enter.
    void scan(const QString& code, int gapMs, int enterAfterMs = 15) const { program.scan(code, gapMs, enterAfterMs); }

    // A code the product database knows and the catalog does not hold.
    static QString unknownDatabaseCode(const ProductsController* products)
    {
        // Tries thirty candidates from the highest index down. Once productsFoundAndCreatedByScan
        // has saved one, the next call finds it in the catalog and goes on to a lower index.
        for (int index = 29; index >= 0; --index) {
            // Twelve digits: 460 and a nine-digit number. For index 29 that is 700000000 + 377, so
            // 460700000377.
            QString code = QStringLiteral("460") + QString::number(700000000 + index * 13).rightJustified(9, QLatin1Char('0'));
            int sum = 0;
            for (int i = 0; i < 12; ++i) {
                // The EAN-13 check digit weighs the digits 1 and 3 in turn from the left:
                // 460700000377 gives 4 + 18 + 21 + 9 + 7 + 21 = 80.
                sum += code.at(i).digitValue() * (i % 2 ? 3 : 1);
            }
            // The outer % 10 is for sums that end in 0: 80 gives 10 - 0 = 10, which becomes 0, and
            // the code is 4607000003770.
            code += QString::number((10 - sum % 10) % 10);
            const bool held = std::any_of(products->fullList().begin(), products->fullList().end(),
                                          [&](const CatalogRecord& r) { return r.as<Product>().barcode == code; });
            if (!held) {
                return code;
            }
        }
        // Empty when the catalog holds all thirty.
        return {};
    }

    QJsonObject agentState() const { return program.deviceAgentState(); }

private slots:
    // Runs once before the tests; when it fails, Qt Test runs none of them. The handler goes in
    // before the program starts, so requests sent during the start are caught too, and a test that
    // looks at sentBodies has to clear it first.
    void initTestCase()
    {
        previousHandler = qInstallMessageHandler(captureRequests);
        // Uzbek, so that a branch's first name input (the name in the interface language) is its
        // Uzbek name and a form loaded unchanged sends what was stored.
        QVERIFY2(program.start({.secretService = QStringLiteral("Zentrova Dashboard catalog e2e")}),
                 qPrintable(program.error()));
    }

    void cleanupTestCase()
    {
        program.stop();
        qInstallMessageHandler(previousHandler);
    }

    // Runs before each test function and each data row, so a test that switches to three names
    // does not change the mode of the next one.
    void init() { globals().singleTitle = true; }

    // Each row is one record's life: what is typed to create it, the whole body that must be sent,
    // what is changed afterwards and the whole body of that second save. Inputs not named in the
    // edit must be sent back as stored, so the edit body repeats them.
    void createEditAndDelete_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("singleTitle");
        QTest::addColumn<QStringList>("created");
        // May hold placeholders, which expected() replaces when the row runs.
        QTest::addColumn<QJsonObject>("createBody");
        QTest::addColumn<QString>("found"); // the search key of the created record
        QTest::addColumn<QStringList>("edited");
        QTest::addColumn<QJsonObject>("editBody");
        QTest::addColumn<QString>("foundAfterEdit");

        const auto names = [](const QString& uz, const QString& ru, const QString& en) {
            return QJsonObject{{"name_uz", uz}, {"name_ru", ru}, {"name_en", en}};
        };
        const auto with = [](QJsonObject body, const QJsonObject& more) {
            for (auto it = more.begin(); it != more.end(); ++it) {
                body.insert(it.key(), it.value());
            }
            return body;
        };

        // With one name input the typed text must be sent in all three languages: Quti three
        // times, then Katta quti three times.
        QTest::newRow("measurement, one name")
            << "MeasurementsController" << true << QStringList{"name_uz=Quti"} << names("Quti", "Quti", "Quti")
            << "Quti" << QStringList{"name_uz=Katta quti"} << names("Katta quti", "Katta quti", "Katta quti")
            << "Katta quti";
        QTest::newRow("measurement, three names")
            << "MeasurementsController" << false << QStringList{"name_uz=Juft", "name_ru=Пара", "name_en=Pair"}
            << names("Juft", "Пара", "Pair") << "Juft" << QStringList{"name_en=Couple"}
            << names("Juft", "Пара", "Couple") << "Juft";
        // The edit types only the printer; the branch chosen at creation has to be sent again from
        // the stored record.
        QTest::newRow("department, one name")
            << "DepartmentsController" << true << QStringList{"name_uz=Qandolat", "printer=XP-80", "filial_id=#0"}
            << with(names("Qandolat", "Qandolat", "Qandolat"), {{"printer", "XP-80"}, {"filial_id", "$filial"}})
            << "Qandolat" << QStringList{"printer=XP-58"}
            << with(names("Qandolat", "Qandolat", "Qandolat"), {{"printer", "XP-58"}, {"filial_id", "$filial"}})
            << "Qandolat";
        // No printer is typed: the key is still sent, with an empty text.
        QTest::newRow("department, three names")
            << "DepartmentsController" << false
            << QStringList{"name_uz=Qahvaxona", "name_ru=Кофейня", "name_en=Coffee shop", "filial_id=#0"}
            << with(names("Qahvaxona", "Кофейня", "Coffee shop"), {{"printer", ""}, {"filial_id", "$filial"}})
            << "Qahvaxona" << QStringList{"name_ru=Кофейня у окна"}
            << with(names("Qahvaxona", "Кофейня у окна", "Coffee shop"), {{"printer", ""}, {"filial_id", "$filial"}})
            << "Qahvaxona";
        // The nine digits typed are sent after 998: 901234567 becomes 998901234567. The edit
        // changes the address, and the phone must survive being loaded and sent again without a
        // second 998.
        QTest::newRow("provider, one name")
            << "ProvidersController" << true
            << QStringList{"name_uz=Sut zavodi", "phone=901234567", "address=Toshkent", "desc=Har kuni"}
            << with(names("Sut zavodi", "Sut zavodi", "Sut zavodi"),
                    {{"phone", "998901234567"}, {"address", "Toshkent"}, {"description", "Har kuni"}})
            << "Sut zavodi" << QStringList{"address=Samarqand"}
            << with(names("Sut zavodi", "Sut zavodi", "Sut zavodi"),
                    {{"phone", "998901234567"}, {"address", "Samarqand"}, {"description", "Har kuni"}})
            << "Sut zavodi";
        // An untouched phone input sends 998 alone. The edit then types 935554433, which gives
        // 998935554433.
        QTest::newRow("provider, three names")
            << "ProvidersController" << false << QStringList{"name_uz=Non", "name_ru=Хлеб", "name_en=Bread"}
            << with(names("Non", "Хлеб", "Bread"), {{"phone", "998"}, {"address", ""}, {"description", ""}}) << "Non"
            << QStringList{"phone=935554433"}
            << with(names("Non", "Хлеб", "Bread"), {{"phone", "998935554433"}, {"address", ""}, {"description", ""}})
            << "Non";
        // Branches have their own body: names as nameUz, nameRu and nameEng, with the company's id
        // and the domain. The edit changes the searched name, so the record is looked up as Chorsu
        // 2 afterwards.
        QTest::newRow("branch, one name") << "FilialsController" << true << QStringList{"name_uz=Chorsu"}
                                          << QJsonObject{{"nameUz", "Chorsu"},
                                                         {"nameRu", "Chorsu"},
                                                         {"nameEng", "Chorsu"},
                                                         {"companyId", "$company"},
                                                         {"domain", "$domain"}}
                                          << "Chorsu" << QStringList{"name_uz=Chorsu 2"}
                                          << QJsonObject{{"nameUz", "Chorsu 2"},
                                                         {"nameRu", "Chorsu 2"},
                                                         {"nameEng", "Chorsu 2"},
                                                         {"companyId", "$company"},
                                                         {"domain", "$domain"}}
                                          << "Chorsu 2";
        QTest::newRow("branch, three names")
            << "FilialsController" << false
            << QStringList{"name_uz=Bektemir", "name_ru=Бектемир", "name_en=Bektemir branch"}
            << QJsonObject{{"nameUz", "Bektemir"},
                           {"nameRu", "Бектемир"},
                           {"nameEng", "Bektemir branch"},
                           {"companyId", "$company"},
                           {"domain", "$domain"}}
            << "Bektemir" << QStringList{"name_ru=Филиал Бектемир"}
            << QJsonObject{{"nameUz", "Bektemir"},
                           {"nameRu", "Филиал Бектемир"},
                           {"nameEng", "Bektemir branch"},
                           {"companyId", "$company"},
                           {"domain", "$domain"}}
            << "Bektemir";
        // The price goes out as the text typed, "15000", not as a number.
        QTest::newRow("service") << "ServicesController" << true
                                 << QStringList{"name=Yetkazish", "type=fast", "price=15000"}
                                 << QJsonObject{{"name", "Yetkazish"}, {"type", "fast"}, {"price", "15000"}}
                                 << "Yetkazish" << QStringList{"type=slow", "price=9000"}
                                 << QJsonObject{{"name", "Yetkazish"}, {"type", "slow"}, {"price", "9000"}}
                                 << "Yetkazish";
        // Series and number are typed in two inputs and sent joined: AB and 1234567 give AB1234567
        // under passport_series. The phone is typed with its 998, unlike a provider's, and an
        // email left empty is sent as an empty text.
        QTest::newRow("client")
            << "ClientsController" << true
            << QStringList{"firstname=Alisher", "lastname=Karimov", "phone=998901112233", "passport_series=AB",
                           "passport_number=1234567"}
            << QJsonObject{{"first_name", "Alisher"}, {"last_name", "Karimov"},         {"email", ""},
                           {"phone", "998901112233"}, {"passport_series", "AB1234567"}, {"domain", "$domain"}}
            << "Alisher" << QStringList{"email=alisher@example.com"}
            << QJsonObject{{"first_name", "Alisher"},        {"last_name", "Karimov"},
                           {"email", "alisher@example.com"}, {"phone", "998901112233"},
                           {"passport_series", "AB1234567"}, {"domain", "$domain"}}
            << "Alisher";
        // An empty value and the same value twice are kept as typed.
        QTest::newRow("attribute") << "AttributesController" << true
                                   << QStringList{"name=O'lcham", "value+=XL", "value+=", "value+=XL"}
                                   << QJsonObject{{"name", "O'lcham"}, {"values", QJsonArray{"XL", "", "XL"}}}
                                   << "O'lcham" << QStringList{"value+=S"}
                                   << QJsonObject{{"name", "O'lcham"}, {"values", QJsonArray{"XL", "", "XL", "S"}}}
                                   << "O'lcham";
    }

    // One record from creation through edit to deletion, for the member and name mode of the row.
    // The saves are checked by the body sent and by the list that comes back, and the list must
    // end at the size it began with.
    void createEditAndDelete()
    {
        QFETCH(QString, member);
        QFETCH(bool, singleTitle);
        QFETCH(QStringList, created);
        QFETCH(QJsonObject, createBody);
        QFETCH(QString, found);
        QFETCH(QStringList, edited);
        QFETCH(QJsonObject, editBody);
        QFETCH(QString, foundAfterEdit);
        const CatalogMember& description = memberNamed(member);
        // Set after init() has reset the mode and before the pages are opened, so that the form is
        // built for the row's mode.
        globals().singleTitle = singleTitle;

        CatalogListPage* list = openList(description);
        QVERIFY(list);
        // The cloud has records of its own, so later counts are relative: one more after the
        // create and the edit, the same again after the delete.
        const int before = static_cast<int>(list->controller()->fullList().size());
        menuAction(list, 2);
        auto* form = current<CatalogFormPage>();
        QVERIFY(form);
        QCOMPARE(router()->currentRoute(), description.routes.create);
        fill(form, created);
        QCOMPARE(save(form), expected(createBody));

        // The stack is the new list alone.
        QTRY_VERIFY(qobject_cast<CatalogListPage*>(router()->currentPage()));
        QCOMPARE(router()->currentRoute(), description.routes.list);
        QVERIFY(!router()->canGoBack());
        // Fetched again: saving has put a new list page on the stack, and the pointer taken before
        // belongs to the old one.
        list = current<CatalogListPage>();
        // The page is there before its records are, hence the waiting compare.
        QTRY_COMPARE(int(list->controller()->fullList().size()), before + 1);
        QCOMPARE(list->table()->model()->rowCount(), before + 1);

        // Edit: the form shows the record as stored, so an unchanged save would send it back.
        const int row = rowOf(list->controller(), found);
        QVERIFY(row >= 0);
        clickRow(list, row);
        QCOMPARE(list->controller()->selectedRow(), std::optional(row));
        QVERIFY(throughLoading([&] { menuAction(list, 1); }));
        form = current<CatalogFormPage>();
        QCOMPARE(router()->currentRoute(), description.routes.edit);
        // The list page stays below the form on the stack, so its controller can still say which
        // id the route must carry.
        QCOMPARE(router()->currentParameters().value("id").toString(),
                 list->controller()->shownList().at(row).id().toString());
        QVERIFY(form->controller()->page() == Page::edit);
        QJsonObject stored = expected(createBody);
        // The domain is added when the request is made, so the form's own body does not have it;
        // for members without a domain the removal does nothing.
        stored.remove("domain");
        QCOMPARE(description.body(form->controller()->form()), stored);
        fill(form, edited);
        QCOMPARE(save(form), expected(editBody));
        QTRY_VERIFY(qobject_cast<CatalogListPage*>(router()->currentPage()));
        QVERIFY(!router()->canGoBack());
        list = current<CatalogListPage>();
        QTRY_COMPARE(int(list->controller()->fullList().size()), before + 1);

        // "add" after an edit starts from an empty form.
        menuAction(list, 2);
        form = current<CatalogFormPage>();
        // The form must not keep the values of the record edited just before; a default
        // CatalogForm is the empty state.
        QCOMPARE(form->controller()->form(), CatalogForm{});
        for (auto* dropdown : form->findChildren<DropdownInput*>()) {
            QVERIFY(!dropdown->value().isValid());
        }
        router()->back();

        // Delete, without a question, narrowed by a search: the whole new list shows after it.
        const QString narrowing = foundAfterEdit.left(3).toUpper();
        type(list->searchInput()->lineEdit(), narrowing);
        QTest::keyClick(list->searchInput()->lineEdit(), Qt::Key_Return);
        if (list->searchButton()) {
            list->searchButton()->click();
        }
        QVERIFY(list->controller()->shownList().size() <= before + 1);
        const int shownRow = rowOf(list->controller(), foundAfterEdit);
        QVERIFY(shownRow >= 0);
        clickRow(list, shownRow);
        QVERIFY(throughLoading([&] { menuAction(list, 0); }));
        QCOMPARE(int(list->controller()->fullList().size()), before);
        // The old search text no longer narrows the list, although the input still shows it, as
        // checked below.
        QCOMPARE(int(list->controller()->shownList().size()), before);
        QVERIFY(!(list->controller()->selectedRow()).has_value());
        QCOMPARE(list->searchInput()->text(), narrowing);
        QCOMPARE(rowOf(list->controller(), foundAfterEdit), -1);
    }
    // The texts are keys that i18n::tr looks up letter by letter, so they must be spelled as the
    // program spells them. Departments have one key for edit and another for delete; the other
    // rows use the same key twice.
    void noSelectionMessages_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("onEdit");
        QTest::addColumn<QString>("onDelete");
        QTest::newRow("measurements") << "MeasurementsController"
                                      << "select mesurement"
                                      << "select mesurement";
        QTest::newRow("departments") << "DepartmentsController"
                                     << "select department"
                                     << "select deparment";
        QTest::newRow("providers") << "ProvidersController"
                                   << "select provider"
                                   << "select provider";
        QTest::newRow("branches") << "FilialsController"
                                  << "select filial"
                                  << "select filial";
        QTest::newRow("services") << "ServicesController"
                                  << "sselect ervice"
                                  << "sselect ervice";
        QTest::newRow("clients") << "ClientsController"
                                 << "select client"
                                 << "select client";
        QTest::newRow("attributes") << "AttributesController"
                                    << "select attribute"
                                    << "select attribute";
    }

    // Edit and delete with no row selected must only show a notice: the list stays the current
    // page, nothing is loading and no record is gone.
    void noSelectionMessages()
    {
        QFETCH(QString, member);
        QFETCH(QString, onEdit);
        QFETCH(QString, onDelete);
        CatalogListPage* list = openList(memberNamed(member));
        QVERIFY(list);
        const int rows = static_cast<int>(list->controller()->fullList().size());
        sentBodies.clear();
        menuAction(list, 1);
        QCOMPARE(noticeText(), i18n::tr(onEdit));
        QCOMPARE(router()->currentPage(), static_cast<QWidget*>(list));
        menuAction(list, 0);
        QCOMPARE(noticeText(), i18n::tr(onDelete));
        QVERIFY(!loadingController()->isLoading());
        QCOMPARE(int(list->controller()->fullList().size()), rows);
    }

    // The edges of the phone input, typed without the country code: no digit and nine digits are
    // sent, one and eight are refused, and a tenth digit is lost.
    void providerPhone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // empty: refused
        QTest::newRow("none") << ""
                              << "998";
        QTest::newRow("one digit") << "9"
                                   << "";
        QTest::newRow("eight digits") << "90123456"
                                      << "";
        QTest::newRow("nine digits") << "901234567"
                                     << "998901234567";
        QTest::newRow("more typed than the mask holds") << "9012345678"
                                                        << "998901234567";
    }

    // A row with an empty second column takes the refused path and ends there; the other rows
    // save, then open the record again to see the stored phone back in the input.
    void providerPhone()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        CatalogListPage* list = openList(providersMember());
        QVERIFY(list);
        menuAction(list, 2);
        auto* form = current<CatalogFormPage>();
        // The typed digits are part of the name, which makes each row's record distinct in the
        // list: Telefon 901234567 and Telefon 9012345678 are two providers with one phone.
        fill(form, {QStringLiteral("name_uz=Telefon ") + typed, QStringLiteral("phone=") + typed});
        if (sent.isEmpty()) {
            sentBodies.clear();
            form->saveButton()->click();
            QCOMPARE(noticeText(), i18n::tr("incorrect format phone"));
            QVERIFY(sentBodies.isEmpty());
            QCOMPARE(router()->currentPage(), static_cast<QWidget*>(form));
            QCOMPARE(form->controller()->form().text("name_uz"), QStringLiteral("Telefon ") + typed);
            return;
        }
        QCOMPARE(save(form).value("phone").toString(), sent);
        // Shown again less the country code.
        list = current<CatalogListPage>();
        QTRY_VERIFY(rowOf(list->controller(), QStringLiteral("Telefon ") + typed) >= 0);
        clickRow(list, rowOf(list->controller(), QStringLiteral("Telefon ") + typed));
        QVERIFY(throughLoading([&] { menuAction(list, 1); }));
        form = current<CatalogFormPage>();
        // Spaces in the shown phone are taken out before comparing, and mid(3) drops 998 from what
        // was sent: 998901234567 leaves 901234567, and 998 alone leaves an empty text.
        QCOMPARE(form->controller()->form().text("phone").remove(' '), sent.mid(3));
    }

    // Series and number share one stored text. The test covers the limits while creating, the
    // refusal without a number, the joined text sent, its split when the record is opened again,
    // and longer input on the edit page.
    void clientPassport()
    {
        CatalogListPage* list = openList(clientsMember());
        QVERIFY(list);
        menuAction(list, 2);
        auto* form = current<CatalogFormPage>();
        // Limited on the create page.
        fill(form, {"firstname=Olim", "lastname=Tursunov", "phone=998907778899", "passport_series=ABC",
                    "passport_number=123456789"});
        // ABC is cut to two letters and, below, 123456789 to seven digits.
        QCOMPARE(form->controller()->form().text("passport_series"), QStringLiteral("AB"));
        QCOMPARE(form->controller()->form().text("passport_number"), QStringLiteral("1234567"));
        // Both are required.
        fill(form, {"passport_number="});
        sentBodies.clear();
        form->saveButton()->click();
        QCOMPARE(noticeText(), i18n::tr("fill required field"));
        QVERIFY(sentBodies.isEmpty());
        fill(form, {"passport_number=7654321"});
        // The series from the first fill is still in the form, so AB and the new number join to
        // AB7654321.
        QCOMPARE(save(form).value("passport_series").toString(), QStringLiteral("AB7654321"));

        // Not limited on the edit page, where the stored passport is split again.
        list = current<CatalogListPage>();
        QTRY_VERIFY(rowOf(list->controller(), "Olim") >= 0);
        clickRow(list, rowOf(list->controller(), "Olim"));
        QVERIFY(throughLoading([&] { menuAction(list, 1); }));
        form = current<CatalogFormPage>();
        QCOMPARE(form->findChild<QLineEdit*>("passport_series")->text(), QStringLiteral("AB"));
        QCOMPARE(form->findChild<QLineEdit*>("passport_number")->text(), QStringLiteral("7654321"));
        fill(form, {"passport_series=ABCD", "passport_number=123456789"});
        QCOMPARE(save(form).value("passport_series").toString(), QStringLiteral("ABCD123456789"));
    }

    // With a name and a printer but no branch the save shows the notice and sends nothing, and the
    // form stays open for the choice to be made.
    void departmentWithoutBranchIsRefused()
    {
        CatalogListPage* list = openList(departmentsMember());
        QVERIFY(list);
        menuAction(list, 2);
        auto* form = current<CatalogFormPage>();
        auto* dropdown = form->findChild<DropdownInput*>();
        // True while the choice is missing; once an entry is chosen below it turns false.
        QVERIFY(dropdown->isRequired());
        fill(form, {"name_uz=Oshxona", "printer=XP-80"});
        sentBodies.clear();
        form->saveButton()->click();
        QCOMPARE(noticeText(), i18n::tr("fill required field"));
        QVERIFY(sentBodies.isEmpty());
        QCOMPARE(router()->currentPage(), static_cast<QWidget*>(form));
        fill(form, {"filial_id=#0"});
        QVERIFY(!dropdown->isRequired());
    }

    // Saving a branch has to bring it into globals().filialList. The test waits for that, then
    // opens a new department form in the same session and looks for the branch among the
    // dropdown's entries.
    void newBranchIsOfferedToDepartments()
    {
        CatalogListPage* list = openList(filialsMember());
        QVERIFY(list);
        menuAction(list, 2);
        auto* form = current<CatalogFormPage>();
        fill(form, {"name_uz=Yangi filial"});
        QVERIFY(!save(form).isEmpty());
        current<CatalogListPage>();
        QTRY_VERIFY(std::any_of(globals().filialList.begin(), globals().filialList.end(),
                                [](const Filial& filial) { return filial.nameUz == QLatin1String("Yangi filial"); }));

        list = openList(departmentsMember());
        QVERIFY(list);
        menuAction(list, 2);
        form = current<CatalogFormPage>();
        auto* combo = form->findChild<QComboBox*>("filial_id");
        QVERIFY(combo->findText("Yangi filial") >= 0);
        picture(QStringLiteral("catalog-department-branches"));
    }

    // A search while a row is selected keeps the selection on its record, or drops it when the
    // record leaves the shown list: the row drawn and the record acted on agree.
    void selectionFollowsTheRecordThroughSearch()
    {
        // Four stages: select and clear by clicks, a search that keeps the record, a search that
        // hides it, and an empty search that brings the list back without the selection.
        CatalogListPage* list = openList(measurementsMember());
        QVERIFY(list);
        CatalogController* controller = list->controller();
        // Too few records would leave little room for the last one to move up when the search
        // narrows the list.
        QVERIFY(controller->fullList().size() >= 3);
        // The last row is chosen because a search that drops any other record moves it, so a
        // selection kept by row number would point at the wrong place.
        const int last = static_cast<int>(controller->fullList().size()) - 1;
        const CatalogRecord chosen = controller->shownList().at(last);
        const QString name = controller->member().searchKey(chosen);

        clickRow(list, last);
        QCOMPARE(list->table()->selectedRow(), std::optional(last));
        list->menu()->setExpanded(true);
        picture(QStringLiteral("catalog-list-selected-menu"));
        list->menu()->setExpanded(false);

        // Clicking the selected row again clears the selection.
        clickRow(list, last);
        QVERIFY(controller->recordId().isNone());
        QVERIFY(!(list->table()->selectedRow()).has_value());
        clickRow(list, last);

        // The record stays selected on its new row.
        controller->searchProducts(name.toUpper());
        const int row = rowOf(controller, name);
        QVERIFY(row >= 0 && row < last);
        QCOMPARE(controller->selectedRow(), std::optional(row));
        QCOMPARE(list->table()->selectedRow(), std::optional(row));
        QCOMPARE(controller->recordId(), chosen.id());

        // Gone from the view: nothing is selected and "delete" deletes nothing.
        controller->searchProducts(QStringLiteral("no unit is called this"));
        QCOMPARE(list->table()->model()->rowCount(), 0);
        QVERIFY(!(controller->selectedRow()).has_value());
        QVERIFY(controller->recordId().isNone());
        QVERIFY(!(list->table()->selectedRow()).has_value());
        sentBodies.clear();
        menuAction(list, 0);
        QCOMPARE(noticeText(), i18n::tr("select mesurement"));

        controller->searchProducts(QString());
        QCOMPARE(int(controller->shownList().size()), last + 1);
        QVERIFY(!(list->table()->selectedRow()).has_value());
    }

    // Takes pictures of the create forms and runs only when ZENTROVA_SCREENSHOTS is set to a
    // non-empty value; otherwise it is reported as skipped.
    void formsInBothNameModes()
    {
        if (qEnvironmentVariableIsEmpty("ZENTROVA_SCREENSHOTS")) {
            QSKIP("pictures only");
        }
        for (const bool single : {true, false}) {
            globals().singleTitle = single;
            CatalogListPage* list = openList(providersMember());
            QVERIFY(list);
            menuAction(list, 2);
            auto* form = current<CatalogFormPage>();
            fill(form, {"name_uz=Choy"});
            picture(single ? QStringLiteral("catalog-create-single-title")
                           : QStringLiteral("catalog-create-three-names"));
        }
        CatalogListPage* list = openList(attributesMember());
        menuAction(list, 2);
        auto* form = current<CatalogFormPage>();
        fill(form, {"name=Rang", "value+=Qizil", "value+=", "value+=Qizil"});
        picture(QStringLiteral("catalog-create-attribute"));
    }

    // Products: the catalog pattern plus the scanner, the online lookup and the devices.

    void productsFoundAndCreatedByScan()
    {
        // In turn: a known code opens its product, a slow Enter does nothing, an unknown code
        // opens a filled create page, the saved product is found in the list, and a code is
        // generated for an empty form.
        ProductListPage* page = openProducts();
        QVERIFY(page);
        ProductsController* products = page->products();
        // Will point to the first product with a code of its own; barcode is optional and may also
        // be empty, so both are tested.
        const Product* known = nullptr;
        for (const CatalogRecord& record : products->fullList()) {
            if (record.as<Product>().barcode && !record.as<Product>().barcode->isEmpty()) {
                known = &record.as<Product>();
                break;
            }
        }
        QVERIFY(known);
        const int knownId = known->id;

        // A scanner's keys come quickly: the product with exactly that code opens for editing.
        scan(*known->barcode, 15);
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/product/edit/:id"));
        QCOMPARE(products->recordId(), RecordId(knownId));
        QCOMPARE(products->form().text(QStringLiteral("barcode")), *known->barcode);
        // There a generated code starts with the product's own id.
        products->setText(QStringLiteral("barcode"), QString());
        // The code was emptied above because the button leaves a code that is present as it is.
        current<CatalogFormPage>()->findChild<QToolButton*>(QStringLiteral("barcodeGenerate"))->click();
        QVERIFY(products->form().text(QStringLiteral("barcode")).startsWith(QString::number(knownId)));

        // Typing by hand (a slow Enter) gives the empty code, which does nothing (outside the
        // search input, whose own Enter takes its text as a code).
        page = openProducts();
        // Focus on the table keeps the keys out of the search input, where Enter would count.
        page->table()->setFocus();
        scan(QStringLiteral("4601234567890"), 15, /*enterAfterMs=*/250);
        // A fixed wait: the route is already the expected one, so a waiting compare would pass at
        // once and prove nothing.
        QTest::qWait(300);
        QCOMPARE(router()->currentRoute(), QStringLiteral("/products"));

        // A code the catalog lacks opens the create page; the product database fills the name and
        // brings the picture.
        const QString code = unknownDatabaseCode(page->products());
        scan(code, 15);
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/products/create"));
        // openProducts has opened the list anew since, so the controller is asked for again.
        products = ProductsController::find();
        QCOMPARE(products->form().text(QStringLiteral("barcode")), code);
        QTRY_VERIFY(!products->form().text(QStringLiteral("name_uz")).isEmpty());
        QTRY_VERIFY(!products->form().text(QStringLiteral("image")).isEmpty());
        const QFileInfo pictureFile(products->form().text(QStringLiteral("image")));
        QVERIFY(pictureFile.exists() && pictureFile.size() > 0);
        QCOMPARE(pictureFile.dir().dirName(), QStringLiteral("Zentrova Dashboard pictures"));
        QCOMPARE(products->form().text(QStringLiteral("name_ru")), products->form().text(QStringLiteral("name_uz")));
        picture("product-looked-up");

        // A code typed by hand is kept; an empty input gets one generated.
        auto* form = current<CatalogFormPage>();
        auto* generate = form->findChild<QToolButton*>(QStringLiteral("barcodeGenerate"));
        generate->click();
        QCOMPARE(products->form().text(QStringLiteral("barcode")), code);

        // Saved with its picture, it is in the list with a picture of its own on the server.
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/products"));
        // The new list page's controller loads the list afresh.
        const auto savedProduct = [&]() -> const Product* {
            // Asked for on each call, as the page and its controller are replaced after the save;
            // null while there is none, which counts as an empty list.
            const ProductsController* now = ProductsController::find();
            for (const CatalogRecord& record : now ? now->fullList() : QList<CatalogRecord>{}) {
                if (record.as<Product>().barcode == code) {
                    return &record.as<Product>();
                }
            }
            return nullptr;
        };
        QTRY_VERIFY(savedProduct());
        QVERIFY(savedProduct()->image.has_value());
        products = ProductsController::find();

        // A new product has no id to start a code with, so only the length of the generated one is
        // checked, from 7 to 12 characters.
        products->routeToCreate();
        form = current<CatalogFormPage>();
        form->findChild<QToolButton*>(QStringLiteral("barcodeGenerate"))->click();
        const QString generated = products->form().text(QStringLiteral("barcode"));
        QVERIFY2(generated.size() >= 7 && generated.size() <= 12, qPrintable(generated));
    }

    // Over a form or a dialog the scanner types into the focused input: no page is pushed and
    // nothing typed is lost. A slow Enter is no scan at all.
    void scansGoToWhatCoversTheList()
    {
        ProductListPage* page = openProducts();
        QVERIFY(page);
        ProductsController* products = page->products();
        auto* listener = page->findChild<BarcodeListener*>();
        QVERIFY(listener);
        // Counts the listener's signal beside the route checks, so a scan that was heard but led
        // nowhere would show as well.
        QSignalSpy scans(listener, &BarcodeListener::scanned);
        const QString code = unknownDatabaseCode(products);

        page->table()->setFocus();
        scan(QStringLiteral("4601234567890"), 15, /*enterAfterMs=*/250);
        QTest::qWait(200);
        QCOMPARE(scans.count(), 0);

        products->routeToCreate();
        auto* form = current<CatalogFormPage>();
        QVERIFY(form);
        // Compared after the scan: a second create page would have the same route, and only the
        // depth and the page pointer tell it from this one.
        const int depth = router()->depth();
        fill(form, {QStringLiteral("name=Qo'lda yozilgan")});
        auto* barcode = form->findChild<QLineEdit*>(QStringLiteral("barcode"));
        barcode->setFocus();
        scan(code, 15);
        QTest::qWait(300);
        QCOMPARE(router()->currentRoute(), QStringLiteral("/products/create"));
        QCOMPARE(router()->depth(), depth);
        QCOMPARE(current<CatalogFormPage>(), form);
        QCOMPARE(products->form().text(QStringLiteral("barcode")), code);
        QCOMPARE(products->form().text(QStringLiteral("name_uz")), QStringLiteral("Qo'lda yozilgan"));
        QCOMPARE(scans.count(), 0);
        router()->back();
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/products"));

        // A number typed quickly into a dialog over the list, then Enter: the dialog's.
        clickRow(page, 0);
        // On the products page the first menu action is the label print, which opens the copies
        // dialog for the selected row.
        page->menu()->setExpanded(true);
        page->menu()->actions().first()->click();
        CopiesDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = window()->findChild<CopiesDialog*>()) != nullptr);
        dialog->copies()->setFocus();
        // So that the 3 replaces the number shown instead of being added to it.
        dialog->copies()->selectAll();
        scan(QStringLiteral("3"), 15);
        QTest::qWait(300);
        QCOMPARE(router()->currentRoute(), QStringLiteral("/products"));
        QCOMPARE(scans.count(), 0);
        // Looked up again and not taken from dialog: Enter may have closed it, and the earlier
        // pointer would then be stale.
        if (auto* open = window()->findChild<CopiesDialog*>()) {
            DialogFrame::close(open);
        }
        QTRY_VERIFY(!window()->findChild<CopiesDialog*>());

        // The list uncovered hears the scanner again.
        page->table()->setFocus();
        scan(code, 15);
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/products/create"));
        QCOMPARE(scans.count(), 1);
        router()->back();
    }

    // The same narrowed list is used three times: for the export, for choosing the product whose
    // label is printed, and for the scales. The agent's state shows what the last two received.
    void productsExportPrintAndScales()
    {
        ProductListPage* page = openProducts();
        QVERIFY(page);
        ProductsController* products = page->products();

        // A search narrows what the export takes.
        page->searchInput()->setText(QStringLiteral("a"));
        page->searchButton()->click();
        const QList<Product> shown = products->shownProducts();
        // The search must leave some products and drop some; otherwise an export of the full list
        // would pass too.
        QVERIFY(!shown.isEmpty() && shown.size() < products->fullList().size());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("prodlist.xlsx"));
        QVERIFY(products->exportExcel(path));
        const QJsonArray rows = xlsxRows(path);
        QCOMPARE(rows.size(), shown.size() + 1);
        QCOMPARE(rows.first().toArray().at(1).toString(), QStringLiteral("Наименование"));
        QCOMPARE(rows.last().toArray().at(0).toDouble(), double(shown.last().id));

        // Labels: no product chosen, then no template, then one label by default.
        const auto printAction = [page] {
            page->menu()->setExpanded(true);
            page->menu()->actions().first()->click();
        };
        printAction();
        QTRY_COMPARE(noticeText(), i18n::tr("select product"));
        clickRow(page, 0);
        const int chosen = products->selectedProduct()->id;
        // No label template: the copies dialog still opens, and the refusal comes when its print
        // button is clicked.
        globals().barcodeFilePath.reset();
        QVERIFY(QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 5000));
        printAction();
        auto* dialog = window()->findChild<CopiesDialog*>();
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("copiesPrint"))->click();
        QTRY_COMPARE(noticeText(), i18n::tr("file is not set"));
        QTRY_VERIFY(!window()->findChild<CopiesDialog*>());

        const QString labelTemplate = QStringLiteral("C:/Этикетки/полка.btw");
        globals().barcodeFilePath = labelTemplate;
        QVERIFY(QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 5000));
        printAction();
        dialog = window()->findChild<CopiesDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->copies()->value(), 1);
        // The dialog is 250 wide; the list's table as tall as the window less 150.
        QCOMPARE(DialogFrame::topmost(dialog)->box()->width(), 250);
        QCOMPARE(page->table()->height(), window()->height() - 150);
        picture("product-copies");
        dialog->findChild<QPushButton*>(QStringLiteral("copiesPrint"))->click();
        QTRY_VERIFY(!window()->findChild<CopiesDialog*>());
        const QJsonObject job = agentState().value(QStringLiteral("print_jobs")).toArray().last().toObject();
        QCOMPARE(job.value(QStringLiteral("copy")).toInt(), 1);
        QCOMPARE(job.value(QStringLiteral("id")).toInt(), chosen);
        QCOMPARE(job.value(QStringLiteral("path")).toString(), labelTemplate);

        // Every configured scale gets the shown list (the demo agent's scales answer at .50 to .59).
        globals().libraList = {{QStringLiteral("Front"), QStringLiteral("192.168.1.51")},
                               {QStringLiteral("Back"), QStringLiteral("192.168.1.52")}};
        page->scalesButton()->click();
        QTRY_VERIFY(agentState().value(QStringLiteral("scales")).toObject().contains(QStringLiteral("192.168.1.52")));
        const QJsonObject scales = agentState().value(QStringLiteral("scales")).toObject();
        for (const QString& ip : {QStringLiteral("192.168.1.51"), QStringLiteral("192.168.1.52")}) {
            // Each scale gets all the shown products, still narrowed by the search, not the full
            // list.
            QCOMPARE(scales.value(ip).toObject().value(QStringLiteral("products")).toArray().size(), shown.size());
        }
        // The globals outlive this test, so the scales and the template are taken out again for
        // those that follow.
        globals().libraList.clear();
        globals().barcodeFilePath.reset();
    }
private:
    // Stuffs: the catalog pattern with the recipe.

    StuffsController* openStuffForm()
    {
        // Opens the stuffs list, clicks add and gives the controller behind the new form; null
        // when throughLoading reports false. The controller is asked for last, when the form has
        // been opened.
        if (!throughLoading([&] { router()->offAll(QStringLiteral("/stuffs")); })) {
            return nullptr;
        }
        auto* list = current<CatalogListPage>();
        menuAction(list, 2);
        current<CatalogFormPage>();
        return StuffsController::find();
    }

    StuffStructure* openStructure()
    {
        auto* form = current<CatalogFormPage>();
        // On this form the button called barcodeAction opens the recipe dialog.
        form->findChild<QPushButton*>(QStringLiteral("barcodeAction"))->click();
        StuffStructure* dialog = nullptr;
        (void)QTest::qWaitFor([&] { return (dialog = window()->findChild<StuffStructure*>()) != nullptr; }, 5000);
        return dialog;
    }

    // Picks the first record of a sheet opened by the button, then types the amount and saves it.
    template <class Sheet> int addComponent(StuffStructure* dialog, const QString& button, const QString& amount)
    {
        // Sheet is the type of picker the button opens; it must offer controller() and tap(). The
        // result is the picked record's id, or -1 when the sheet, its records or the amount dialog
        // do not appear, so callers check for a number above 0.
        dialog->findChild<QPushButton*>(button)->click();
        Sheet* sheet = nullptr;
        (void)QTest::qWaitFor([&] { return (sheet = window()->findChild<Sheet*>()) != nullptr; }, 5000);
        // The sheet can be open before its records have arrived; tap(0) needs a first row.
        if (!sheet || !QTest::qWaitFor([&] { return !sheet->controller()->shownList().isEmpty(); }, 10000)) {
            return -1;
        }
        // Read before the tap, after which the sheet may be gone; -1 as well for an id that is no
        // number.
        const int id = sheet->controller()->shownList().first().id().number().value_or(-1);
        sheet->tap(0);
        AmountDialog* amountDialog = nullptr;
        (void)QTest::qWaitFor([&] { return (amountDialog = window()->findChild<AmountDialog*>()) != nullptr; }, 5000);
        if (!amountDialog) {
            return -1;
        }
        type(amountDialog->amount()->lineEdit(), amount);
        amountDialog->findChild<QPushButton*>(QStringLiteral("amountSave"))->click();
        return id;
    }

    // Bodies with a products key are recipes; the stuff's own body has none, which separates the
    // two requests of one save. Their order is kept as sent.
    QList<QJsonObject> structureBodies() const
    {
        QList<QJsonObject> bodies;
        for (const QJsonObject& body : sentBodies) {
            if (body.contains(QStringLiteral("products"))) {
                bodies.append(body);
            }
        }
        return bodies;
    }

private slots:
    void stuffCreatedWithItsRecipeEditedAndDeleted()
    {
        // The recipe cannot be stored before the stuff exists, so the test follows it from the
        // open form to the request after the save, then back into the edit page, and checks that
        // the next new form has none.
        StuffsController* stuffs = openStuffForm();
        QVERIFY(stuffs);
        const int before = static_cast<int>(stuffs->fullList().size());
        auto* form = current<CatalogFormPage>();
        fill(form, {QStringLiteral("name_uz=Sinov xamiri"), QStringLiteral("price=1200")});
        form->findChild<QCheckBox*>(QStringLiteral("items_consumption"))->click();
        QCOMPARE(stuffs->form().text(QStringLiteral("items_consumption")), QStringLiteral("true"));

        // On the create page the dialog's save only closes it: the stuff does not exist yet.
        sentBodies.clear();
        StuffStructure* dialog = openStructure();
        QVERIFY(dialog);
        // The rows scroll in a band 55 % of the window high.
        QTRY_COMPARE(dialog->findChild<QScrollArea*>(QStringLiteral("structureScroll"))->height(),
                     qRound(window()->height() * 0.55));
        // 2.5 is typed as text and has to arrive as the number 2.5 in the body below; the id is
        // kept for the same check.
        const int product = addComponent<SearchProducts>(dialog, QStringLiteral("structureProducts"), QStringLiteral("2.5"));
        QVERIFY(product > 0);
        QTRY_COMPARE(stuffs->structure().size(), 1);
        // The component's picture, fetched from its address on the server.
        QVERIFY(stuffs->structure().first().product->image.has_value());
        QTRY_VERIFY(dialog->findChild<RemotePicture*>(QStringLiteral("structureImage")) &&
                    dialog->findChild<RemotePicture*>(QStringLiteral("structureImage"))->hasPicture());
        picture(QStringLiteral("stuff-structure"));
        dialog->findChild<QPushButton*>(QStringLiteral("structureSave"))->click();
        QTRY_VERIFY(!window()->findChild<StuffStructure*>());
        QVERIFY(structureBodies().isEmpty());

        // Saved: the recipe follows the stored stuff. (The demo café has a "Xamir" of its own.)
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/stuffs"));
        const QList<QJsonObject> sent = structureBodies();
        QCOMPARE(sent.size(), 1);
        // Type 2 marks the component as a product. The additional parentheses keep the commas
        // inside the braces from being read as further macro arguments.
        QCOMPARE(sent.first(), (QJsonObject{{"products", QJsonArray{QJsonObject{
                                                              {"product_id", product}, {"type", 2}, {"amount", 2.5}}}}}));
        auto* list = current<CatalogListPage>();
        QTRY_COMPARE(int(list->controller()->fullList().size()), before + 1);

        // Edit: the form and the recipe as stored; saving the fields sends no recipe.
        const int row = rowOf(list->controller(), QStringLiteral("Sinov xamiri"));
        QVERIFY(row >= 0);
        clickRow(list, row);
        QVERIFY(throughLoading([&] { menuAction(list, 1); }));
        form = current<CatalogFormPage>();
        stuffs = StuffsController::find();
        QCOMPARE(stuffs->form().text(QStringLiteral("items_consumption")), QStringLiteral("true"));
        QCOMPARE(stuffs->structure().size(), 1);
        QCOMPARE(stuffs->structure().first().amount, 2.5);
        fill(form, {QStringLiteral("price=1500")});
        sentBodies.clear();
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/stuffs"));
        // Only the price was changed: the form's save button sends the stuff without its recipe,
        // which the dialog sends on its own.
        QVERIFY(structureBodies().isEmpty());

        // "add" after an edit starts without a recipe.
        list = current<CatalogListPage>();
        QTRY_COMPARE(int(list->controller()->fullList().size()), before + 1);
        menuAction(list, 2);
        current<CatalogFormPage>();
        QVERIFY(StuffsController::find()->structure().isEmpty());
        QVERIFY(!StuffsController::find()->stuffId());
        router()->back();

        clickRow(list, rowOf(list->controller(), QStringLiteral("Sinov xamiri")));
        QVERIFY(throughLoading([&] { menuAction(list, 0); }));
        QCOMPARE(int(list->controller()->fullList().size()), before);
    }

    // Every row starts from one component, id 1 and type 2, with amount 1. A component is the same
    // only when id and type both match: id 1 with type 1 is appended and gives 1 and 7, while id 1
    // with type 2 has its amount replaced by 4.5.
    void settingAComponentsAmount_data()
    {
        QTest::addColumn<int>("id");
        // 2 for a product, 1 for a stuff.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<double>>("amounts"); // of the rows after it, the first being product 1

        QTest::newRow("held component: its amount replaced") << 1 << 2 << "4.5" << QList<double>{4.5};
        QTest::newRow("new component: appended") << 2 << 2 << "3" << QList<double>{1, 3};
        QTest::newRow("a stuff with the product's id: another component") << 1 << 1 << "7" << QList<double>{1, 7};
        QTest::newRow("not a number: nothing changes") << 2 << 2 << "abc" << QList<double>{1};
        QTest::newRow("empty: nothing changes") << 1 << 2 << "" << QList<double>{1};
    }

    void settingAComponentsAmount()
    {
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(QString, amount);
        QFETCH(QList<double>, amounts);
        StuffsController* stuffs = openStuffForm();
        QVERIFY(stuffs);
        Product held;
        held.id = 1;
        held.type = 2;
        // setStruct takes its amount from the text set here, so the text must be set before each
        // call.
        stuffs->setAmountText(QStringLiteral("1"));
        QVERIFY(stuffs->setStruct(held));

        Product component;
        component.id = id;
        component.type = type;
        stuffs->setAmountText(amount);
        QCOMPARE(stuffs->setStruct(component), amount.toDouble() > 0);
        QList<double> now;
        for (const ProductStructure& row : stuffs->structure()) {
            now.append(row.amount);
        }
        QCOMPARE(now, amounts);
        router()->back();
    }

    // Two components with the same id 5, one of type 2 and one of type 1, show that removal goes
    // by both. The question is cancelled the first time and confirmed the second.
    void removingAComponentAsksFirst()
    {
        StuffsController* stuffs = openStuffForm();
        QVERIFY(stuffs);
        Product product;
        product.id = 5;
        product.type = 2;
        Product stuff = product;
        stuff.type = 1;
        for (const Product& component : {product, stuff}) {
            stuffs->setAmountText(QStringLiteral("2"));
            stuffs->setStruct(component);
        }
        for (const bool confirmed : {false, true}) {
            stuffs->removeStruct(product);
            ConfirmationDialog* question = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] { return (question = window()->findChild<ConfirmationDialog*>()) != nullptr; }, 5000));
            (confirmed ? question->confirmButton() : question->cancelButton())->click();
            QTRY_VERIFY(!window()->findChild<ConfirmationDialog*>());
            QCOMPARE(stuffs->structure().size(), confirmed ? 1 : 2);
        }
        // The stuff with the same id stays.
        QCOMPARE(stuffs->structure().first().product->type, 1);
        router()->back();
    }

    void editPageSendsTheRecipeFromItsDialog()
    {
        // A stuff of the seed with a recipe.
        QVERIFY(throughLoading([&] { router()->offAll(QStringLiteral("/stuffs")); }));
        auto* list = current<CatalogListPage>();
        int row = -1;
        // Not the first: the stuff picked for it is the first, and a stuff is no part of itself.
        for (int index = 1; index < list->controller()->shownList().size(); ++index) {
            if (list->controller()->shownList().at(index).as<Product>().structure.value_or(QList<ProductStructure>{}).size() > 0) {
                row = index;
                break;
            }
        }
        QVERIFY(row >= 0);
        clickRow(list, row);
        QVERIFY(throughLoading([&] { menuAction(list, 1); }));
        StuffsController* stuffs = StuffsController::find();
        const int rowsBefore = static_cast<int>(stuffs->structure().size());
        QVERIFY(rowsBefore > 0);

        StuffStructure* dialog = openStructure();
        QVERIFY(dialog);
        const int stuff = addComponent<SearchStuff>(dialog, QStringLiteral("structureStuffs"), QStringLiteral("0.75"));
        QVERIFY(stuff > 0);
        QTRY_VERIFY(!window()->findChild<AmountDialog*>());
        // Appended, or replacing the amount where the recipe held that stuff already.
        const int rowsNow = static_cast<int>(stuffs->structure().size());
        QVERIFY(rowsNow == rowsBefore || rowsNow == rowsBefore + 1);
        picture(QStringLiteral("stuff-structure-edit"));
        sentBodies.clear();
        // On the edit page the stuff exists, so this button sends the recipe at once; on the
        // create page the same button only closes the dialog.
        QVERIFY(throughLoading([&] { dialog->findChild<QPushButton*>(QStringLiteral("structureSave"))->click(); }));
        QTRY_VERIFY(!window()->findChild<StuffStructure*>());
        const QList<QJsonObject> sent = structureBodies();
        QCOMPARE(sent.size(), 1);
        const QJsonArray rows = sent.first().value(QStringLiteral("products")).toArray();
        QCOMPARE(rows.size(), rowsNow);
        for (const QJsonValue& sentRow : rows) {
            QCOMPARE(sentRow.toObject().keys(), (QStringList{"amount", "product_id", "type"}));
        }
        router()->back();
    }

    // A search in the structure dialog's stuff sheet narrows the list the edit page shares; the
    // stuff being edited is saved all the same.
    void stuffEditSavedAfterASearchInItsDialog()
    {
        QVERIFY(throughLoading([&] { router()->offAll(QStringLiteral("/stuffs")); }));
        auto* list = current<CatalogListPage>();
        QVERIFY(list->controller()->shownList().size() >= 1);
        // Kept by id: rows may shift, and the shown list is emptied further down.
        const RecordId edited = list->controller()->shownList().first().id();
        clickRow(list, 0);
        QVERIFY(throughLoading([&] { menuAction(list, 1); }));
        auto* form = current<CatalogFormPage>();
        StuffsController* stuffs = StuffsController::find();

        StuffStructure* dialog = openStructure();
        QVERIFY(dialog);
        dialog->findChild<QPushButton*>(QStringLiteral("structureStuffs"))->click();
        SearchStuff* sheet = nullptr;
        QTRY_VERIFY((sheet = window()->findChild<SearchStuff*>()) != nullptr);
        // The sheet works on the edit page's own controller; the cast brings both pointers to the
        // base type that the compare needs.
        QCOMPARE(sheet->controller(), static_cast<CatalogController*>(stuffs));
        type(sheet->searchInput()->lineEdit(), QStringLiteral("no stuff is called this"));
        // The stuff being edited is now out of the shown list as well, so the save cannot take it
        // from there.
        QVERIFY(stuffs->shownList().isEmpty());
        DialogFrame::close(sheet);
        QTRY_VERIFY(!window()->findChild<SearchStuff*>());
        DialogFrame::close(dialog);
        QTRY_VERIFY(!window()->findChild<StuffStructure*>());

        fill(form, {QStringLiteral("price=1700")});
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/stuffs"));
        QCOMPARE(noticeText(), QString());
        list = current<CatalogListPage>();
        // The list comes back after the page: wait for the edited stuff to be in it.
        auto savedPrice = [list, edited]() -> std::optional<double> {
            // Gives no value while the stuff is missing from the list, so the compare below goes
            // on trying until the list has arrived with the new price.
            const auto& records = list->controller()->fullList();
            const auto saved = std::find_if(records.cbegin(), records.cend(),
                                            [edited](const CatalogRecord& record) { return record.id() == edited; });
            return saved == records.cend() ? std::nullopt : saved->as<Product>().price;
        };
        QTRY_COMPARE(savedPrice(), std::optional<double>(1700));
    }

    // The product sheet's "add": the form alone in a dialog beside the sheet; once saved the dialog
    // closes and the sheet shows the list with the new product. The create route without its
    // frame goes back one step after saving.
    void productFormWithoutThePageFrame()
    {
        router()->offAll(QStringLiteral("/"));
        QWidget* page = current<QWidget>();
        auto* sheet = new SearchProducts;
        SearchSheet::open(page, sheet, page, [](const CatalogRecord&) {});
        QVERIFY(QTest::qWaitFor([&] { return sheet->controller()->fullList().size() > 1; }, 10000));
        const qsizetype before = sheet->controller()->fullList().size();

        sheet->findChild<QPushButton*>(QStringLiteral("searchProductsAdd"))->click();
        BareCatalogForm* form = nullptr;
        QTRY_VERIFY((form = window()->findChild<BareCatalogForm*>()));
        QVERIFY(!form->findChild<CustomAppbar*>());
        // One controller for both, which is how the saved product can appear in the sheet behind
        // the dialog.
        QCOMPARE(form->controller(), sheet->controller());
        fill(form, {QStringLiteral("name=Dialogdagi mahsulot"), QStringLiteral("price=700")});
        picture(QStringLiteral("product-form-in-dialog"));
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        QTRY_VERIFY(!window()->findChild<BareCatalogForm*>());
        QVERIFY(window()->findChild<SearchProducts*>());
        QTRY_COMPARE(sheet->controller()->fullList().size(), before + 1);
        QVERIFY(std::any_of(sheet->controller()->fullList().cbegin(), sheet->controller()->fullList().cend(),
                            [](const CatalogRecord& record) {
                                return record.as<Product>().nameUz == QStringLiteral("Dialogdagi mahsulot");
                            }));
        DialogFrame::close(sheet);
        QTRY_VERIFY(!window()->findChild<SearchProducts*>());

        // A save that the form refuses keeps it where it is.
        router()->to(QStringLiteral("/products/create"), {{QStringLiteral("isLayout"), false}});
        // Opened as a page this time: isLayout false gives the bare form in place of the framed
        // one.
        QTRY_VERIFY((form = current<BareCatalogForm>()));
        // Nothing is filled in, so the form refuses the save, and the same page object must still
        // be current.
        form->saveButton()->click();
        QCOMPARE(current<BareCatalogForm>(), form);
        fill(form, {QStringLiteral("name=Sahifadagi mahsulot")});
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/"));
    }

    void pickersGiveTheTappedRecord()
    {
        router()->offAll(QStringLiteral("/"));
        QWidget* page = current<QWidget>();
        for (int kind = 0; kind < 3; ++kind) {
            SearchSheet* sheet = kind == 0   ? static_cast<SearchSheet*>(new SearchStuff)
                                 : kind == 1 ? static_cast<SearchSheet*>(new SearchProducts)
                                             : static_cast<SearchSheet*>(new ProviderScreen);
            RecordId picked;
            // The callback writes to picked, a local of this turn, so the turn waits for the
            // answer before it ends.
            SearchSheet::open(page, sheet, page, [&](const CatalogRecord& record) { picked = record.id(); });
            QVERIFY(QTest::qWaitFor([&] { return sheet->controller()->shownList().size() > 1; }, 10000));
            // The search narrows the list on every edit.
            const QString name = sheet->controller()->member().searchKey(sheet->controller()->shownList().at(1));
            type(sheet->searchInput()->lineEdit(), name);
            QVERIFY(sheet->controller()->shownList().size() >= 1);
            // The first row of the narrowed list, which need not be the record whose name was
            // typed: another name may contain it.
            const RecordId wanted = sheet->controller()->shownList().first().id();
            sheet->tap(0);
            QTRY_COMPARE(picked, wanted);
        }
    }
};

// Makes the main function with a QApplication and runs the class. The include after it brings in
// moc's output, needed because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(CatalogE2eTest)
#include "catalog_e2e_test.moc"
