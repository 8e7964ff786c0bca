// The menu, the menu categories, the tables and the users against the demo cloud, started by the test.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "components/button/dialog_buttons.h"
#include "components/button/filled_button.h"
#include "components/button/main_button.h"
#include "components/button/remove_button.h"
#include "components/fab/floating_action_menu.h"
#include "components/input/dropdown_input.h"
#include "components/input/toggle_switch.h"
#include "components/loading/confirmation_dialog.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/catalog_list_page.h"
#include "features/catalog/ui/pickers/search_sheet.h"
#include "features/catalog/users/keyed_user.h"
#include "features/catalog/users/users_controller.h"
#include "features/front/menu/menu_controller.h"
#include "features/front/menu/ui/menu_dialog.h"
#include "features/front/menu/ui/menu_page.h"
#include "features/front/tables/tables_controller.h"
#include "features/front/tables/ui/tables_page.h"
#include "features/front/ui/front_tile.h"
#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "repository/app_pref_storage_service.h"
#include "repository/rest_client.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Every request line the client logged, and the JSON bodies among them.
QStringList requestLines;
// Never cleared: every line the whole run logged, of any category.
QStringList everyLogLine;
// Holds only bodies that parse as a JSON object; a request whose logged body is something else
// still lands in requestLines but adds nothing here, so the two lists cannot be matched by index.
QList<QJsonObject> sentBodies;
// What qInstallMessageHandler handed back in initTestCase. Messages of other categories are passed
// on to it, and cleanupTestCase puts it back.
QtMessageHandler previousHandler = nullptr;

// Installed as Qt's message handler, so it sees each message the process logs. The line goes into
// everyLogLine before the category is looked at; lines of zentrova.http then stop here, and the
// rest go on to the handler that was there before, so test output and warnings still appear.
void captureRequests(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    everyLogLine.append(message);
    // The category is a C string, so it is compared by content; comparing the pointers would only
    // tell whether the two literals share an address.
    if (QLatin1String(context.category) == QLatin1String("zentrova.http")) {
        if (message.startsWith(QStringLiteral("REQUEST >>>> "))) {
            requestLines.append(message);
            // Takes everything after the first body marker. A request logged without one gives an
            // empty string, which parses to a null document, so isObject() is false and nothing is
            // stored.
            const QJsonDocument document =
                QJsonDocument::fromJson(message.section(QStringLiteral("\n body : "), 1).toUtf8());
            if (document.isObject()) {
                sentBodies.append(document.object());
            }
        }
        // Responses and other lines of this category end here too; they were already kept in
        // everyLogLine.
        return;
    }
    previousHandler(type, context, message);
}

// The path of a logged request, between the service's address and its query.
QString pathOf(const QString& line)
{
    // Expects a line that starts with the request prefix, since mid() cuts those 13 characters off
    // unchecked. Only the first line is used, so a body that happens to contain a path cannot
    // match; an address ending in /menu?x=1 gives a path ending in /menu.
    const QString url = line.section(QLatin1Char('\n'), 0, 0).mid(QStringLiteral("REQUEST >>>> ").size());
    return QUrl(url).path();
}

} // namespace

// One demo cloud, one signed-in MainApp and one message handler serve the whole run, and the tests
// work on them in the order they are declared. What a test adds, switches or deletes stays on the
// server for those after it, so counts are compared with a number taken at the start of the test
// and not with fixed ones. Most tests drive the page's widgets, wait for the loading indicator or
// a notice, then compare three views: the controller's lists, the tiles shown and what the server
// returns when asked directly.
class FrontE2eTest : public QObject {
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the process and the temporary directory outlive
    // the app that uses them, even if cleanupTestCase did not get to reset it.
    DemoCloudProcess cloud;
    QTemporaryDir home;
    std::unique_ptr<MainApp> app;
    // Full path of the image initTestCase writes. Its file name, picture.png, is looked for in the
    // request log when a table is created.
    QString picturePath;

    // Usable only between the creation of the app in initTestCase and its reset in
    // cleanupTestCase; outside that span app is null.
    Router* router() const { return app->router(); }

    // Directory for the page images. Unset or empty means none are taken, and picture() then
    // returns without its wait.
    static QString screenshots() { return qEnvironmentVariable("ZENTROVA_SCREENSHOTS"); }
    void picture(const QString& name) const
    {
        if (!screenshots().isEmpty()) {
            // Runs the event loop for a moment, so that pending layout and paint work is done
            // before the window is grabbed.
            QTest::qWait(300);
            // The result of save() is not checked: a directory that cannot be written costs the
            // image, not the test.
            app->window()->grab().save(screenshots() + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    // Runs an action that shows the loading indicator and waits until it is hidden again.
    static bool throughLoading(const std::function<void()>& action)
    {
        // Needed because the indicator is also hidden before the action starts. Waiting for "not
        // loading" alone would succeed at once, before any request had gone out.
        bool shown = false;
        auto* loading = loadingController();
        // Connected before the action runs, so an indicator that is shown and hidden within the
        // action itself is still noticed.
        const auto connection =
            QObject::connect(loading, &LoadingController::loadingChanged, [&](bool on) { shown = shown || on; });
        action();
        // False when the indicator did not show within 30 seconds or did not go away again. An
        // action that is refused before anything is sent therefore must not be run through here:
        // it would use up the whole time and fail.
        const bool settled = QTest::qWaitFor([&] { return shown && !loading->isLoading(); }, 30000);
        // The lambda refers to a local of this call, so it must not stay connected after the
        // return.
        QObject::disconnect(connection);
        return settled;
    }

    // Replaces the page stack with the route and waits until the current page has the wanted type.
    // Gives nullptr after 10 seconds, which callers check before they use the page; the page's
    // data may still be on its way then, so they wait for the controller's list separately.
    template <class Page> Page* open(const QString& route)
    {
        router()->offAll(route);
        Page* page = nullptr;
        (void)QTest::qWaitFor([&] { return (page = qobject_cast<Page*>(router()->currentPage())) != nullptr; }, 10000);
        return page;
    }

    // Finds the first visible widget of a type, and of an object name if one is given; a null name
    // matches any. Gives nullptr after 10 seconds.
    template <class Widget> Widget* waitFor(const QString& name = {}) const
    {
        Widget* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                // The search is repeated at each turn, since the widget may not have been created
                // when the wait begins.
                for (Widget* widget : app->window()->findChildren<Widget*>(name)) {
                    // Hidden widgets of the same type may still be in the window's tree, so
                    // finding one is not enough.
                    if (widget->isVisible()) {
                        found = widget;
                        return true;
                    }
                }
                return false;
            },
            10000);
        return found;
    }

    // Text of the notice now on screen, or an empty string when none is visible. It does not wait:
    // tests that read it right after a click rely on the refusal being shown within that click.
    QString noticeText() const
    {
        for (auto* label : app->window()->findChildren<QLabel*>(QStringLiteral("noticeText"))) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }

    // Waits for the notice to go, so that the next one is told apart.
    void noNotice() const { QVERIFY(QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 6000)); }

    // Picks a row in the named combo box as a user would. Rows follow the order of the list behind
    // the box, so row 0 of a branch box is globals().filialList.at(0).
    static void choose(QWidget* inside, const QString& name, int row)
    {
        auto* combo = inside->findChild<QComboBox*>(name);
        // A failed check returns from this helper only. The test is marked as failed, but its
        // caller carries on with the next statement.
        QVERIFY2(combo, qPrintable(name));
        combo->setCurrentIndex(row);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so it is emitted by hand for the code that listens to it.
        emit combo->activated(row);
    }

    // Replaces the text of the named line edit through key events and not setText(), so that
    // validators and the textEdited signal take part as they do for a user.
    static void typeInto(QWidget* inside, const QString& name, const QString& text)
    {
        auto* line = inside->findChild<QLineEdit*>(name);
        QVERIFY2(line, qPrintable(name));
        // Select and Backspace empty the field first; without this a second call, such as the
        // corrected price, would add to the old text.
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        for (const QChar character : text) {
            // Each character is sent as the event's text with no key code of its own, so letters
            // that have no plain key equivalent can be typed as well.
            QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    static int rowOfFilial(int id)
    {
        for (int row = 0; row < globals().filialList.size(); ++row) {
            if (globals().filialList.at(row).id == id) {
                return row;
            }
        }
        return -1;
    }

    // A server call made beside the pages, waited for.
    template <class T, class Call> static std::optional<ResponseData<T>> ask(Call call)
    {
        // The callback below writes into a local, so it is tied to an object that lives no longer
        // than this call. An answer that comes after the timeout must not reach that local.
        QObject context;
        std::optional<ResponseData<T>> answer;
        call().then(&context, [&](const ResponseData<T>& got) { answer = got; });
        (void)QTest::qWaitFor([&] { return answer.has_value(); }, 20000);
        // Empty when no answer came within 20 seconds. A value means only that the server
        // answered: whether it agreed is told by succeeded(), and whether it sent anything by
        // data.
        return answer;
    }

    // The menu as the server holds it, fetched past the controller, so a test can tell a stored
    // change from one that is only shown. A failed call and an empty menu both give an empty list.
    static QList<Menu> serverMenu()
    {
        const auto answer = ask<QList<Menu>>([] { return RestClient::current().menuList(); });
        return answer && answer->data ? *answer->data : QList<Menu>{};
    }

    // The counterpart of serverMenu() for tables, with the same empty list on failure.
    static QList<Tables> serverTables()
    {
        const auto answer = ask<QList<Tables>>([] { return RestClient::current().tableList(); });
        return answer && answer->data ? *answer->data : QList<Tables>{};
    }

    // Opens the menu with the first branch and that branch's first category chosen.
    MenuPage* menuWithCategory()
    {
        // Any step that fails gives nullptr, so callers check the page before they read filialId()
        // or categoryId(), which are both set once this succeeds.
        auto* page = open<MenuPage>(QStringLiteral("/menu"));
        if (!page || !QTest::qWaitFor([&] { return !page->controller()->menuList().isEmpty(); }, 60000)) {
            return nullptr;
        }
        choose(page, QStringLiteral("filial"), 0);
        // The tabs belong to the chosen branch and are there as soon as choose() returns, so no
        // wait is needed; none at all means the branch has no category to work with.
        if (page->tabs().isEmpty()) {
            return nullptr;
        }
        // One click only: a click on the tab already chosen takes the category away again.
        page->tabs().first()->click();
        return page;
    }

    // Opens the page's floating menu and clicks the action whose text is the translation of the
    // key. The match is made in the current interface language, so the language must not change
    // between building the page and this call.
    void menuAction(CatalogListPage* page, const QString& captionKey) const
    {
        page->menu()->setExpanded(true);
        for (FilledButton* action : page->menu()->actions()) {
            if (action->text() == i18n::tr(captionKey)) {
                action->click();
                // Stops at the first match, since the click may replace the page whose buttons the
                // loop walks over.
                return;
            }
        }
        QFAIL(qPrintable(captionKey));
    }

private slots:
    // Runs once before the tests; if a check fails here, Qt Test runs none of them. The order
    // matters: paths, server address, language and preferences are set before MainApp is built,
    // and the sign-in comes after it.
    void initTestCase()
    {
        // Sends QStandardPaths to its test locations, so the run does not touch the user's own
        // files. It has to come before anything asks for a path.
        QStandardPaths::setTestModeEnabled(true);
        Theme::apply(*qApp);
        QVERIFY2(cloud.start(), qPrintable(cloud.error()));
        // The settings file comes from the started process, so it is read only after start() has
        // succeeded.
        setInstallationSettings(InstallationSettings::fromFile(cloud.settingsPath()));
        Languages::instance().setCurrent(QStringLiteral("uz"));
        FakeAuthenticationService::setWaitMilliseconds(50);
        // Turns on the debug output of the category that captureRequests collects; a category that
        // is off never reaches the message handler.
        QLoggingCategory::setFilterRules(QStringLiteral("zentrova.http.debug=true"));
        // Installed before the app is created, so what is logged at start-up and during sign-in is
        // part of everyLogLine too.
        previousHandler = qInstallMessageHandler(captureRequests);

        // A real, readable image is needed for the upload tests; its size and colour do not matter
        // to them.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        picturePath = home.filePath(QStringLiteral("picture.png"));
        QVERIFY(image.save(picturePath));

        // The settings go to an ini file in the temporary directory and disappear with it.
        auto preferences = std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(home.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            createSecretStore(QStringLiteral("Zentrova Dashboard front e2e")));
        // Loading reports back through a callback, so the test waits here; the preferences are
        // handed over only once they are loaded.
        bool loaded = false;
        preferences->load([&] { loaded = true; });
        QVERIFY2(QTest::qWaitFor([&] { return loaded; }, 20000), "secret store did not answer");
        // Ownership moves to the binding, and the local pointer is null from here on. It is
        // registered before MainApp is constructed.
        InitialBinding::registerPreferences(std::move(preferences));
        app = std::make_unique<MainApp>();
        // With no transition time, a page change does not keep the waits busy with an animation.
        app->router()->setTransitionMilliseconds(0);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app->window()));
        auto* authentication = services().find<AuthenticationController>();
        // Signing in waits until start-up has settled on "not signed in", so that the two do not
        // run at the same time.
        QTRY_VERIFY_WITH_TIMEOUT(authentication->state().kind == AuthenticationState::Kind::UnAuthenticated, 30000);
        // Both callbacks set this, so a refusal ends the wait at once. The comparison with an
        // empty text then prints the refusal's message instead of a bare timeout.
        bool finished = false;
        QString failure;
        authentication->signIn(
            QStringLiteral("owner"), QStringLiteral("owner123"), [&] { finished = true; },
            [&](const QString& message) {
                failure = message;
                finished = true;
            });
        QVERIFY(QTest::qWaitFor([&] { return finished; }, 30000));
        QCOMPARE(failure, QString());
        globals().lang = QStringLiteral("uz");
    }

    // Takes things down in the reverse order of their use: sign-out needs the app and the
    // services, the app goes before the services it uses, and the globals are reset when nothing
    // reads them any more.
    void cleanupTestCase()
    {
        // Runs even when initTestCase stopped early, so the controller may not exist; resetting an
        // empty app pointer is harmless for the same reason.
        if (auto* authentication = services().find<AuthenticationController>()) {
            authentication->signOut();
        }
        app.reset();
        services().clear();
        globals() = Globals{};
        // Last, so that what is logged while shutting down is still captured. If the handler was
        // never installed the pointer is null, which gives Qt's default handler.
        qInstallMessageHandler(previousHandler);
    }

    // Runs before each test and before each data row, so both rows of dishAddedFromProductOrStuff
    // start with empty request lists.
    void init()
    {
        globals().singleTitle = true;
        requestLines.clear();
        sentBodies.clear();
    }

    // Runs after each test and waits up to 6 seconds for a notice to go. A refusal left on screen
    // by one test would otherwise be read by the next as its own.
    void cleanup() { noNotice(); }

    // The form an entry goes as: id 0 is not sent, the price goes as a decimal text.
    void menuBody()
    {
        // The id is left at its default, which makes this a new entry; bodyOf() must then leave
        // the id out of the fields.
        Menu entry;
        entry.product.id = 7;
        entry.product.type = 1;
        entry.departmentId = 3;
        // A whole number on purpose: 12 has to come out as the text "12.0", with its decimal, and
        // not as a JSON number.
        entry.price = 12;
        entry.filial.id = 2;
        entry.menuCategoryId = 5;
        entry.status = QStringLiteral("active");
        const FormBody body = MenuController::bodyOf(entry);
        const QList<QPair<QString, QJsonValue>> expected{
            {"product_id", 7}, {"department_id", 3}, {"price", "12.0"}, {"menu_category_id", 5},
            {"type", 1},       {"filial_id", 2},     {"status", "active"}};
        // List equality compares length, order and values, so an eighth field or a different order
        // fails as well.
        QVERIFY(body.fields == expected);
    }

    // One walk over a single page: no branch, a branch, a category, the same tab again, another
    // branch, cleared. Each step starts from the state the one before it left, so they cannot be
    // reordered freely.
    void menuFiltersByBranchAndCategory()
    {
        auto* page = open<MenuPage>(QStringLiteral("/menu"));
        QVERIFY(page);
        MenuController* menu = page->controller();
        QVERIFY(QTest::qWaitFor([&] { return !menu->menuList().isEmpty(); }, 20000));
        // No branch: no tabs, no tiles, no "add" (a tile added to a shown page shows a turn later).
        QTest::qWait(50);
        // The tile may not exist yet or may exist hidden; both count as "no add".
        QVERIFY(!page->addTile() || !page->addTile()->isVisible());

        choose(page, QStringLiteral("filial"), 0);
        const int first = globals().filialList.at(0).id;
        QTRY_VERIFY(page->addTile()->isVisible());
        // Without this the loop below would pass on an empty list and prove nothing.
        QVERIFY(!menu->shownMenus().isEmpty());
        for (const Menu& entry : menu->shownMenus()) {
            QCOMPARE(entry.filial.id, first);
        }
        QCOMPARE(page->tiles().size(), menu->shownMenus().size());
        // The size of the branch's unfiltered list, used twice below: a category must show fewer,
        // and leaving the category must bring back exactly this many.
        const qsizetype ofBranch = menu->shownMenus().size();

        // A branch without a category: "add" asks for both.
        sentBodies.clear();
        // The list of branches is set but no category is, so the click must end in a notice and
        // open no dialog.
        QTest::mouseClick(page->addTile(), Qt::LeftButton);
        QCOMPARE(noticeText(), i18n::tr("select filial and menu category"));
        QVERIFY(!app->window()->findChild<MenuDialog*>());
        noNotice();

        // A category: its entries only; the chosen tab again: the branch's every entry, no other.
        page->tabs().at(1)->click();
        const int category = *menu->categoryId();
        // Strictly fewer holds only if the branch has entries in more than one category, which the
        // demo data must keep.
        QVERIFY(menu->shownMenus().size() < ofBranch);
        for (const Menu& entry : menu->shownMenus()) {
            QCOMPARE(entry.menuCategoryId, category);
        }
        QVERIFY(page->tabs().at(1)->property("chosen").toBool());
        // The picture waits for the tiles' pictures; the page did not.
        (void)QTest::qWaitFor(
            [&] {
                const QList<FrontTile*> tiles = page->tiles();
                // Only gives the pictures time to arrive for the screenshot; the outcome of the
                // wait is ignored, so a slow picture does not fail the filter test.
                return std::all_of(tiles.cbegin(), tiles.cend(), [](FrontTile* tile) {
                    return !tile->findChild<QLabel*>(QStringLiteral("tilePicture"))->pixmap().isNull();
                });
            },
            10000);
        picture(QStringLiteral("menu_page"));
        page->tabs().at(1)->click();
        QVERIFY(!menu->categoryId());
        QCOMPARE(menu->shownMenus().size(), ofBranch);

        // Another branch forgets a category of the first.
        page->tabs().at(1)->click();
        // Needs a second branch in the demo data, as row 1 is also read from globals().filialList
        // below.
        choose(page, QStringLiteral("filial"), 1);
        QVERIFY(!menu->categoryId());
        for (const Menu& entry : menu->shownMenus()) {
            QCOMPARE(entry.filial.id, globals().filialList.at(1).id);
        }

        // The clear button: no branch, nothing shown.
        page->clearButton()->click();
        QVERIFY(!menu->filialId());
        QVERIFY(!page->addTile()->isVisible());
    }

    // Each row names the dialog's button to press and the product type that its sheet must
    // deliver: the product sheet gives type 2, the stuff sheet type 1.
    void dishAddedFromProductOrStuff_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<int>("type");
        QTest::newRow("product") << "menuProducts" << 2;
        QTest::newRow("stuff") << "menuStuffs" << 1;
    }

    // Adds a dish from start to end: two refusals that send no save, then a save checked in the
    // controller, on the server and on the tile. Runs once for each picker, so two entries remain
    // on the server.
    void dishAddedFromProductOrStuff()
    {
        QFETCH(QString, picker);
        QFETCH(int, type);
        MenuPage* page = menuWithCategory();
        QVERIFY(page);
        MenuController* menu = page->controller();
        // Copied as plain values before the dialog opens, to compare with the page's filter after
        // the save.
        const int filial = *menu->filialId();
        const int category = *menu->categoryId();
        // Counts the full list, not the filtered one, so the check after the save does not depend
        // on the chosen category.
        const qsizetype before = menu->menuList().size();

        QTest::mouseClick(page->addTile(), Qt::LeftButton);
        auto* dialog = waitFor<MenuDialog>();
        QVERIFY(dialog);
        // Nothing chosen yet: refused, nothing sent.
        requestLines.clear();
        dialog->findChild<DialogButtons*>()->save()->click();
        QCOMPARE(noticeText(), i18n::tr("fill required field"));
        noNotice();

        dialog->findChild<QPushButton*>(picker)->click();
        auto* sheet = waitFor<SearchSheet>();
        QVERIFY(sheet);
        // The sheet appears before its list has arrived, and a tap on row 0 needs a row.
        QVERIFY(QTest::qWaitFor([&] { return sheet->controller()->shownList().size() > 0; }, 20000));
        // Copied before the tap, because the sheet closes on it and its controller should not be
        // read afterwards.
        const Product item = sheet->controller()->shownList().first().as<Product>();
        sheet->tap(0);
        QTRY_VERIFY(menu->form().item.has_value());
        QCOMPARE(menu->form().item->id, item.id);
        // The sheet's own list named the app bar while it was open; the page has its name back.
        QTRY_COMPARE(services().find<HomeController>()->title(), i18n::tr("menu"));
        QCOMPARE(item.type, type);
        choose(dialog, QStringLiteral("department"), 0);

        // A price that is no number is refused with its own message.
        typeInto(dialog, QStringLiteral("price"), QStringLiteral("1.2."));
        dialog->findChild<DialogButtons*>()->save()->click();
        QCOMPARE(noticeText(), i18n::tr("incorrect format price"));
        // The sheet's own requests may have been logged since the list was cleared, so it need not
        // be empty; only a path ending in /menu would mean that the save went out.
        for (const QString& line : std::as_const(requestLines)) {
            QVERIFY2(!pathOf(line).endsWith(QStringLiteral("/menu")), qPrintable(line));
        }
        noNotice();
        // One row takes the image, otherwise the second would write over the first under the same
        // name.
        if (type == 2) {
            picture(QStringLiteral("menu_dialog"));
        }

        typeInto(dialog, QStringLiteral("price"), QStringLiteral("12"));
        QVERIFY(throughLoading([&] { dialog->findChild<DialogButtons*>()->save()->click(); }));
        QTRY_VERIFY(!app->window()->findChild<MenuDialog*>());
        // A new entry: stored, not updated.
        QVERIFY(std::any_of(requestLines.cbegin(), requestLines.cend(),
                            [](const QString& line) { return pathOf(line).endsWith(QStringLiteral("/menu")); }));
        QCOMPARE(menu->menuList().size(), before + 1);
        // The page's choice stays, and the new tile shows among them.
        QCOMPARE(menu->filialId(), std::optional(filial));
        QCOMPARE(menu->categoryId(), std::optional(category));

        const QList<Menu> stored = serverMenu();
        // The new entry is recognised as the one with the highest id, which relies on the server
        // handing out rising ids.
        const auto added = std::max_element(stored.cbegin(), stored.cend(),
                                            [](const Menu& a, const Menu& b) { return a.id < b.id; });
        QCOMPARE(added->product.id, item.id);
        QCOMPARE(added->product.type, type);
        QCOMPARE(added->price, 12.0);
        QCOMPARE(added->status, QStringLiteral("active"));
        QCOMPARE(added->filial.id, filial);
        QCOMPARE(added->menuCategoryId, category);
        // Position of the new entry among those shown. If it is not there this equals the size of
        // the shown list, and the check against the number of tiles fails instead of reading past
        // the end.
        const int index = static_cast<int>(std::find_if(menu->shownMenus().cbegin(), menu->shownMenus().cend(),
                                                        [&](const Menu& m) { return m.id == added->id; }) -
                                           menu->shownMenus().cbegin());
        QVERIFY(index < page->tiles().size());
        // Tiles stand in the order of shownMenus(), so the same index serves both. The price typed
        // as "12" is shown with one decimal.
        QCOMPARE(page->tiles().at(index)->findChild<QLabel*>(QStringLiteral("tilePrice"))->text(),
                 QStringLiteral("12.0"));
    }

    // A click on a tile's switch saves the new status directly, with no dialog, and leaves the
    // page and its category as they were.
    void switchSentAtOnceAndPageStays()
    {
        MenuPage* page = menuWithCategory();
        QVERIFY(page);
        MenuController* menu = page->controller();
        // A copy, so the status from before the click is still known after the list has changed.
        const Menu entry = menu->shownMenus().first();
        auto* toggle = page->tiles().first()->findChild<ToggleSwitch*>();
        QCOMPARE(toggle->isChecked(), entry.status == QLatin1String("active"));
        QVERIFY(throughLoading([&] { toggle->click(); }));
        QCOMPARE(router()->currentPage(), page);
        QVERIFY(!app->window()->findChild<MenuDialog*>());
        const QString flipped = entry.status == QLatin1String("active") ? "inactive" : "active";
        const QList<Menu> stored = serverMenu();
        QCOMPARE(std::find_if(stored.cbegin(), stored.cend(), [&](const Menu& m) { return m.id == entry.id; })->status,
                 flipped);
        // The switch is looked up again through the page, since the tiles may have been rebuilt
        // after the save and the earlier pointer may no longer be valid.
        QTRY_COMPARE(page->tiles().first()->findChild<ToggleSwitch*>()->isChecked(), flipped == "active");
        QCOMPARE(menu->categoryId().has_value(), true);
    }

    // An entry removed meanwhile (at another workstation) cannot be saved: the switch goes back to
    // the status the page was given, and the page stays.
    void refusedSwitchShowsTheServersState()
    {
        MenuPage* page = menuWithCategory();
        QVERIFY(page);
        MenuController* menu = page->controller();
        // A copy of the last entry, whose status is compared once the refusal has come.
        const Menu entry = menu->shownMenus().last();
        const bool wasActive = entry.status == QLatin1String("active");
        // Deleted straight through the client, so the page's controller does not learn of it and
        // goes on showing the tile.
        QVERIFY(ask<QJsonValue>([&] { return RestClient::current().menuDelete(entry.id); }));
        auto* toggle = page->tiles().last()->findChild<ToggleSwitch*>();
        toggle->click();
        // Waits for the notice that the refusal brings, and not for the loading indicator; the
        // next line checks that the indicator is gone by then.
        QVERIFY(QTest::qWaitFor([&] { return !noticeText().isEmpty(); }, 20000));
        QVERIFY(!loadingController()->isLoading());
        QCOMPARE(toggle->isChecked(), wasActive);
        QCOMPARE(menu->shownMenus().last().status, entry.status);
        QCOMPARE(router()->currentPage(), page);
    }

    // A dish goes only after the question: a cancel keeps it, a confirm deletes it and the page
    // keeps its branch and category.
    void dishDeletedAfterAQuestion()
    {
        MenuPage* page = menuWithCategory();
        QVERIFY(page);
        MenuController* menu = page->controller();
        const auto filial = menu->filialId();
        const auto category = menu->categoryId();
        // Cancel comes first: it changes nothing, so the second round asks about the same first
        // entry and this time deletes it. With 5 entries shown, the rounds leave 5 and then 4.
        for (const bool confirmed : {false, true}) {
            const Menu entry = menu->shownMenus().first();
            const qsizetype shown = menu->shownMenus().size();
            page->tiles().first()->findChild<RemoveButton*>()->click();
            // The dialog is looked for in the whole window, not under the page.
            ConfirmationDialog* question = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] { return (question = app->window()->findChild<ConfirmationDialog*>()) != nullptr; }, 5000));
            if (confirmed) {
                QVERIFY(throughLoading([&] { question->confirmButton()->click(); }));
            } else {
                // A cancel sends nothing and shows no loading, so it is clicked directly;
                // throughLoading() would wait in vain.
                question->cancelButton()->click();
            }
            // The dialog must be gone before the next round, which could otherwise find this one
            // and press its button.
            QTRY_VERIFY(!app->window()->findChild<ConfirmationDialog*>());
            const QList<Menu> stored = serverMenu();
            const bool kept =
                std::any_of(stored.cbegin(), stored.cend(), [&](const Menu& m) { return m.id == entry.id; });
            QCOMPARE(kept, !confirmed);
            QCOMPARE(menu->shownMenus().size(), confirmed ? shown - 1 : shown);
            QCOMPARE(page->tiles().size(), menu->shownMenus().size());
            QCOMPARE(menu->filialId(), filial);
            QCOMPARE(menu->categoryId(), category);
        }
    }

    // The tiles come at once and their pictures when fetched; without a picture, or when it cannot
    // be had, the program's "no_image".
    void tilePictures()
    {
        MenuPage* page = menuWithCategory();
        QVERIFY(page);
        FrontTile* tile = page->tiles().first();
        // Condition for the next wait: a first entry without an image would stay on "no_image" and
        // run into the timeout.
        QVERIFY(page->controller()->shownMenus().first().product.image.has_value());
        auto* shown = tile->findChild<QLabel*>(QStringLiteral("tilePicture"));
        // Both parts are needed, as the "no_image" picture also fills the label with a pixmap.
        QTRY_VERIFY_WITH_TIMEOUT(!shown->pixmap().isNull() && !tile->showsNoImage(), 20000);

        // Built on its own, outside any page. With no picture given there is nothing to fetch, so
        // the result is checked without waiting.
        FrontTile without(QSize(150, 230), 110);
        without.setPicture(std::nullopt);
        QVERIFY(without.showsNoImage());
        QVERIFY(!without.findChild<QLabel*>(QStringLiteral("tilePicture"))->pixmap().isNull());
        FrontTile missing(QSize(150, 230), 110);
        // Here a path is given that the server does not have, so "no_image" can only appear after
        // the request has failed, hence the wait.
        missing.setPicture(QStringLiteral("/media/no-such-picture.png"));
        QTRY_VERIFY_WITH_TIMEOUT(missing.showsNoImage(), 20000);
    }

    // Editing and cancelling leaves the page's branch and category as they were.
    void cancelledEditKeepsTheFilter()
    {
        MenuPage* page = menuWithCategory();
        QVERIFY(page);
        MenuController* menu = page->controller();
        page->tabs().first()->click(); // no category: the branch's every entry
        const auto filial = menu->filialId();
        const qsizetype shown = menu->shownMenus().size();
        page->tiles().first()->findChild<QPushButton*>(QStringLiteral("tileButton"))->click();
        auto* dialog = waitFor<MenuDialog>();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<ToggleSwitch*>(QStringLiteral("menuStatus")));
        // The form takes its category from the entry while the page has none chosen: the two are
        // kept apart, and that is why a cancel has nothing to restore.
        QCOMPARE(menu->form().categoryId, std::optional(menu->shownMenus().first().menuCategoryId));
        dialog->findChild<DialogButtons*>()->cancel()->click();
        QTRY_VERIFY(!app->window()->findChild<MenuDialog*>());
        QCOMPARE(menu->filialId(), filial);
        QVERIFY(!menu->categoryId());
        QCOMPARE(menu->shownMenus().size(), shown);
    }

    void categoryNeedsABranchAndTakesAPicture()
    {
        router()->offAll(QStringLiteral("/menu-category"));
        // Waited for by type only: the categories and the users share CatalogListPage, and the
        // controller tells them apart.
        auto* list = waitFor<CatalogListPage>();
        QVERIFY(list);
        CatalogController* categories = list->controller();
        QVERIFY(QTest::qWaitFor([&] { return !categories->fullList().isEmpty(); }, 20000));
        const qsizetype before = categories->fullList().size();
        menuAction(list, QStringLiteral("add"));
        auto* form = waitFor<CatalogFormPage>();
        QVERIFY(form);
        typeInto(form, QStringLiteral("name_uz"), QStringLiteral("Salatlar"));
        // The path is given straight to the controller, without going through a widget of the
        // form.
        categories->setText(QStringLiteral("image"), picturePath);
        requestLines.clear();
        // Name and picture are set but no branch is, so the save must be refused before any
        // request goes out.
        form->saveButton()->click();
        QCOMPARE(noticeText(), i18n::tr("fill required field"));
        QVERIFY(requestLines.isEmpty());
        noNotice();

        choose(form, QStringLiteral("filial_id"), 0);
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        // Looked up again, because the list shown after the save need not be the page from before.
        list = waitFor<CatalogListPage>();
        QTRY_COMPARE(list->controller()->fullList().size(), before + 1);
        const auto answer = ask<QList<MenuCategory>>([] { return RestClient::current().menuCategoryList(); });
        const QList<MenuCategory> stored = *answer->data;
        const MenuCategory& added = *std::max_element(
            stored.cbegin(), stored.cend(), [](const MenuCategory& a, const MenuCategory& b) { return a.id < b.id; });
        QCOMPARE(added.nameUz, QStringLiteral("Salatlar"));
        // Only name_uz was typed; the two names left empty are stored with its text.
        QCOMPARE(added.nameRu, QStringLiteral("Salatlar"));
        QCOMPARE(added.nameEn, QStringLiteral("Salatlar"));
        QCOMPARE(added.filial.id, globals().filialList.first().id);
        QVERIFY(added.image.has_value());
    }

    // Unlike the menu page, which shows nothing until a branch is chosen, this page shows every
    // table without one, so clearing the branch brings back the full count.
    void tablesFilteredAndCleared()
    {
        auto* page = open<TablesPage>(QStringLiteral("/tables"));
        QVERIFY(page);
        TablesController* tables = page->controller();
        QVERIFY(QTest::qWaitFor([&] { return !tables->fullList().isEmpty(); }, 20000));
        const qsizetype all = tables->fullList().size();
        QCOMPARE(tables->shownList().size(), all);
        choose(page, QStringLiteral("filial"), 1);
        const int second = globals().filialList.at(1).id;
        // Holds as long as the demo data has tables outside the second branch.
        QVERIFY(tables->shownList().size() < all);
        for (const CatalogRecord& record : tables->shownList()) {
            QCOMPARE(record.as<Tables>().filial.id, second);
        }
        QCOMPARE(page->tiles().size(), tables->shownList().size());
        picture(QStringLiteral("tables_page"));
        page->clearButton()->click();
        QCOMPARE(tables->shownList().size(), all);
        QVERIFY(!tables->filialId());
    }

    void tableCreatedWithAPictureAndDeletedWithoutAQuestion()
    {
        auto* page = open<TablesPage>(QStringLiteral("/tables"));
        QVERIFY(page);
        TablesController* tables = page->controller();
        QVERIFY(QTest::qWaitFor([&] { return !tables->fullList().isEmpty(); }, 20000));
        choose(page, QStringLiteral("filial"), 0);
        const int first = globals().filialList.at(0).id;
        // Counts the tables of the chosen branch; the new one raises this by one and its deletion
        // brings it back, so the test leaves the server's tables as it found them.
        const qsizetype before = tables->shownList().size();

        QTest::mouseClick(page->addTile(), Qt::LeftButton);
        auto* dialog = waitFor<TableDialog>();
        QVERIFY(dialog);
        // Preset to the page's branch.
        QCOMPARE(tables->form().text(QStringLiteral("filial_id")), QString::number(first));
        typeInto(dialog, QStringLiteral("name_uz"), QStringLiteral("Ayvon 1"));
        tables->setText(QStringLiteral("image"), picturePath);
        QVERIFY(throughLoading([&] { dialog->findChild<DialogButtons*>()->save()->click(); }));
        QTRY_VERIFY(!app->window()->findChild<TableDialog*>());
        QCOMPARE(tables->shownList().size(), before + 1);
        QCOMPARE(tables->filialId(), std::optional(first));
        const QList<Tables> stored = serverTables();
        // Refers into the local copy of the list, so it stays valid although the table is deleted
        // further down.
        const Tables& added = *std::max_element(stored.cbegin(), stored.cend(),
                                                [](const Tables& a, const Tables& b) { return a.id < b.id; });
        QCOMPARE(added.nameRu, QStringLiteral("Ayvon 1"));
        QCOMPARE(added.nameEn, QStringLiteral("Ayvon 1"));
        // The upload is recognised in the log by the bare file name of picturePath; the directory
        // is not part of the text.
        QVERIFY(std::any_of(requestLines.cbegin(), requestLines.cend(), [](const QString& line) {
            return line.contains(QStringLiteral("file image: picture.png"));
        }));
        // Relies on the new table being shown last. Were it another tile, the sizes below would
        // still agree, so keep this in mind if the order of tiles changes.
        FrontTile* tile = page->tiles().last();

        // Deleted at once: no question.
        QVERIFY(throughLoading([&] { tile->findChild<RemoveButton*>()->click(); }));
        QVERIFY(!app->window()->findChild<ConfirmationDialog*>());
        QCOMPARE(tables->shownList().size(), before);
        QCOMPARE(serverTables().size(), stored.size() - 1);
        QCOMPARE(tables->filialId(), std::optional(first));
    }

    // Editing a table and cancelling leaves the page's branch; the form's branch is its own.
    void cancelledTableEditKeepsTheFilter()
    {
        auto* page = open<TablesPage>(QStringLiteral("/tables"));
        QVERIFY(page);
        TablesController* tables = page->controller();
        QVERIFY(QTest::qWaitFor([&] { return !tables->fullList().isEmpty(); }, 20000));
        choose(page, QStringLiteral("filial"), 0);
        const qsizetype shown = tables->shownList().size();
        // Clicks 10 pixels in and 120 down from the tile's corner; without a point Qt Test would
        // click the centre.
        QTest::mouseClick(page->tiles().first(), Qt::LeftButton, {}, QPoint(10, 120));
        auto* dialog = waitFor<TableDialog>();
        QVERIFY(dialog);
        // Moves the form to another branch before the cancel. With both on the first branch, a
        // form that wrote into the page's filter would go unnoticed.
        choose(dialog, QStringLiteral("filial_id"), 1);
        dialog->findChild<DialogButtons*>()->cancel()->click();
        QTRY_VERIFY(!app->window()->findChild<TableDialog*>());
        QCOMPARE(tables->filialId(), std::optional(globals().filialList.at(0).id));
        QCOMPARE(tables->shownList().size(), shown);
        // The controller's filter and the box on the page are checked separately, as one could
        // change without the other.
        QCOMPARE(page->filialInput()->value().toInt(), globals().filialList.at(0).id);
    }

    // A user without a role shows an empty role and is no owner.
    void userWithoutRole()
    {
        // Needs neither a page nor the server: the record is built by hand and given to the
        // functions of usersMember() that the list and the form use.
        User user;
        user.uuid = QStringLiteral("no-role");
        user.userName = QStringLiteral("guest");
        const CatalogRecord record{KeyedUser(user)};
        const CatalogMember& users = usersMember();
        QCOMPARE(users.columns.last().text(record), QString());
        QVERIFY(!users.refusesEdit(record));
        QVERIFY(!users.refusesDelete(record));
        // Nor a branch: the form loads with neither chosen, so a save asks for both.
        const CatalogForm form = users.fill(record);
        QCOMPARE(form.text(QStringLiteral("role")), QString());
        QCOMPARE(form.text(QStringLiteral("filial_id")), QString());
        // Kept under its uuid: a text id, never a number.
        QVERIFY(record.id() == RecordId(QStringLiteral("no-role")));
        QVERIFY(!record.id().number());
    }

    void usersCreatedGuardedAndTheirPasswordChanged()
    {
        router()->offAll(QStringLiteral("/users"));
        auto* list = waitFor<CatalogListPage>();
        QVERIFY(list);
        auto* users = qobject_cast<UsersController*>(list->controller());
        QVERIFY(users);
        QVERIFY(QTest::qWaitFor([&] { return !users->fullList().isEmpty(); }, 20000));
        // Row of a user in the shown list, which is what selected() takes, or -1. It captures the
        // users pointer by reference, so after that is reassigned below it searches the new page's
        // controller.
        const auto rowOf = [&](const QString& name) {
            for (int row = 0; row < users->shownList().size(); ++row) {
                if (users->shownList().at(row).as<KeyedUser>().user.userName == name) {
                    return row;
                }
            }
            return -1;
        };

        // Owners are neither edited nor deleted; nothing is sent.
        requestLines.clear();
        // No row is selected yet, so the action has to ask for one.
        menuAction(list, QStringLiteral("edit"));
        QCOMPARE(noticeText(), i18n::tr("select user"));
        noNotice();
        // The selection survives the refused edit: the delete that follows works on the same row
        // without choosing it again.
        users->selected(rowOf(QStringLiteral("owner")));
        menuAction(list, QStringLiteral("edit"));
        QCOMPARE(noticeText(), i18n::tr("cannot edit owner"));
        noNotice();
        menuAction(list, QStringLiteral("delete"));
        QCOMPARE(noticeText(), i18n::tr("cannot delete owner"));
        QVERIFY(requestLines.isEmpty());
        QCOMPARE(router()->currentPage(), list);
        noNotice();
        users->selected(rowOf(QStringLiteral("owner")));

        const qsizetype before = users->fullList().size();
        menuAction(list, QStringLiteral("add"));
        auto* form = waitFor<CatalogFormPage>();
        QVERIFY(form);
        typeInto(form, QStringLiteral("username"), QStringLiteral("waiter9"));
        typeInto(form, QStringLiteral("firstname"), QStringLiteral("Aziz"));
        typeInto(form, QStringLiteral("surname"), QStringLiteral("Rahimov"));
        typeInto(form, QStringLiteral("phone"), QStringLiteral("998901234567"));
        // The role is found by its name, since its place in the list comes from the server. The
        // combo follows the order of roleList, so the row fits both.
        const int waiterRow = [&] {
            for (int row = 0; row < globals().roleList.size(); ++row) {
                if (globals().roleList.at(row).name == QLatin1String("waiter")) {
                    return row;
                }
            }
            return -1;
        }();
        choose(form, QStringLiteral("role"), waiterRow);
        choose(form, QStringLiteral("filial_id"), 0);
        typeInto(form, QStringLiteral("password"), QStringLiteral("secret-one"));
        // The two passwords differ on purpose, while each required field is filled, so the
        // mismatch is the only ground for refusal.
        typeInto(form, QStringLiteral("password confirm"), QStringLiteral("secret-two"));
        requestLines.clear();
        form->saveButton()->click();
        QCOMPARE(noticeText(), i18n::tr("passwords do not match"));
        QVERIFY(requestLines.isEmpty());
        noNotice();
        picture(QStringLiteral("user_create"));

        typeInto(form, QStringLiteral("password confirm"), QStringLiteral("secret-one"));
        // Cleared right before the save, so that the body taken below belongs to it.
        sentBodies.clear();
        QVERIFY(throughLoading([&] { form->saveButton()->click(); }));
        QVERIFY(!sentBodies.isEmpty());
        QJsonObject body = sentBodies.last();
        QCOMPARE(body.value("userName").toString(), QStringLiteral("waiter9"));
        QCOMPARE(body.value("role").toString(), QStringLiteral("waiter"));
        // The sent keys differ from the form's field names: filial_id goes as branchId, username
        // as userName, phone as phoneNumber.
        QCOMPARE(body.value("branchId").toInt(), globals().filialList.first().id);
        QCOMPARE(body.value("phoneNumber").toString(), QStringLiteral("998901234567"));
        list = waitFor<CatalogListPage>();
        // The page is looked up again after the save, and the controller with it; rowOf follows
        // along through its reference.
        users = qobject_cast<UsersController*>(list->controller());
        QTRY_COMPARE(users->fullList().size(), before + 1);
        const int row = rowOf(QStringLiteral("waiter9"));
        QVERIFY(row >= 0);
        const Role& waiter = globals().roleList.at(waiterRow);
        // The server is sent the role's plain name, but the table shows its name in the interface
        // language, so the expected text is built from the three translations.
        const QString roleName = LocalizedNames{waiter.nameUz, waiter.nameRu, waiter.nameEng}.inInterfaceLanguage();
        QCOMPARE(list->table()->model()->index(row, 3).data().toString(), roleName);

        // The password changed through the dialog; the new one typed twice.
        users->selected(row);
        list->menu()->setExpanded(true);
        picture(QStringLiteral("users_menu"));
        menuAction(list, QStringLiteral("change password"));
        auto* dialog = waitFor<QWidget>(QStringLiteral("changePassword"));
        QVERIFY(dialog);
        // The field names mislead here: "password" takes the current password, "password confirm"
        // the new one and "new password confirm" its repetition, as the sign-in at the end shows.
        typeInto(dialog, QStringLiteral("password"), QStringLiteral("secret-one"));
        typeInto(dialog, QStringLiteral("password confirm"), QStringLiteral("secret-three"));
        // Differs from the new password above, so the first save is refused without a request.
        typeInto(dialog, QStringLiteral("new password confirm"), QStringLiteral("secret-3"));
        requestLines.clear();
        dialog->findChild<DialogButtons*>()->save()->click();
        QCOMPARE(noticeText(), i18n::tr("passwords do not match"));
        QVERIFY(requestLines.isEmpty());
        noNotice();
        typeInto(dialog, QStringLiteral("new password confirm"), QStringLiteral("secret-three"));
        picture(QStringLiteral("change_password"));
        QVERIFY(throughLoading([&] { dialog->findChild<DialogButtons*>()->save()->click(); }));
        QTRY_VERIFY(!app->window()->findChild<QWidget*>(QStringLiteral("changePassword")));
        QVERIFY(std::any_of(requestLines.cbegin(), requestLines.cend(), [](const QString& line) {
            return pathOf(line).contains(QStringLiteral("user/update-password/"));
        }));
        // Signing in with the new password, past the pages, shows that the server really took the
        // change and that the dialog did not merely close.
        const auto signedIn = ask<QJsonValue>([] {
            return RestClient::current().signIn(
                {{QStringLiteral("username"), QStringLiteral("waiter9")}, {QStringLiteral("password"), QStringLiteral("secret-three")}});
        });
        QVERIFY(signedIn && signedIn->succeeded());

        // No password ever reached the log.
        for (const QString& line : std::as_const(everyLogLine)) {
            // Checks each line logged since the handler was installed, so it also covers the
            // request bodies of creating the user, changing the password and signing in.
            for (const char* secret : {"secret-one", "secret-two", "secret-three"}) {
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
            }
        }
    }
};

// Supplies main() with the QApplication that the widgets need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(FrontE2eTest)
#include "front_e2e_test.moc"
