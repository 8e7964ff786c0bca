// The settings, scale and label template pages against the demo cloud and its device agent,
// started by the test, on a workstation whose vendor programs the test makes up.
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "components/button/main_button.h"
#include "components/custom_block/custom_bottom_sheet.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/dropdown_input.h"
#include "components/input/file_picker_input.h"
#include "components/input/number_input.h"
#include "components/input/text_input.h"
#include "components/loading/confirmation_dialog.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "features/settings/device_boxes.h"
#include "features/settings/label/barcode_settings_controller.h"
#include "features/settings/label/ui/barcode_settings.h"
#include "features/settings/scales/libra_controller.h"
#include "features/settings/scales/libra_settings_controller.h"
#include "features/settings/scales/ui/libra_dialog.h"
#include "features/settings/scales/ui/libra_settings.h"
#include "features/settings/scales/ui/libra_view.h"
#include "features/settings/settings_controller.h"
#include "features/settings/ui/settings_page.h"
#include "features/settings/ui/settings_widgets.h"
#include "platform/device_apps.h"
#include "repository/app_pref_storage_service.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Shtrix Print and BarTender installed where the installation settings say.
class MadeUpWorkstation : public DeviceApps {
public:
    // The path is compared whole with the two configured program paths, so the answer depends on
    // initTestCase having set them first. Another path gets a default AppInfo with its fields
    // unset.
    AppInfo getAppAllInfo(const QString& path) const override
    {
        if (path == installationSettings().scaleProgram) {
            return {QStringLiteral("TestLP"), QStringLiteral("Штрих-Принт"), QStringLiteral("4.5.0.1")};
        }
        if (path == installationSettings().labelProgram) {
            return {QStringLiteral("BarTender"), QStringLiteral("BarTender"), QStringLiteral("2022")};
        }
        return {};
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, on one app and one signed-in
// session: initTestCase, the three page tests, then cleanupTestCase. What one slot leaves in
// globals, preferences or the device boxes is there for the next, so a new slot must put back what
// it changes or be placed with that in mind.
class SettingsE2eTest : public QObject {
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the app goes before the temporary directory and
    // the cloud process it works with.
    DemoCloudProcess cloud;
    QTemporaryDir home;
    std::unique_ptr<MainApp> app;
    // Borrowed: ownership moves into registerPreferences, which returns this pointer. It is null
    // until initTestCase gets that far.
    AppPrefStorageService* preferences = nullptr;

    Router* router() const { return app->router(); }

    // When the variable is unset this is empty and picture does nothing. Otherwise it names a
    // directory that must exist already, since saving an image does not create one.
    static QString screenshots() { return qEnvironmentVariable("ZENTROVA_SCREENSHOTS"); }
    // QVERIFY inside a helper records the failure but returns from the helper alone; the calling
    // slot runs on to its own next check.
    void picture(const QString& name, bool waitForNotice = true) const
    {
        if (screenshots().isEmpty()) {
            return;
        }
        if (waitForNotice) {
            QVERIFY(QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 5000));
        }
        // Keeps the event loop turning, so that pending layout and painting get done before the
        // window is grabbed.
        QTest::qWait(400);
        app->window()->grab().save(screenshots() + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    // findChildren returns hidden labels too, hence the visibility test. An empty result means
    // that no notice is showing, and tests wait for that before an action whose notice they
    // compare, so an older text is not taken for the new one.
    QString noticeText() const
    {
        for (auto* label : app->window()->findChildren<QLabel*>(QStringLiteral("noticeText"))) {
            if (label->isVisible()) {
                return label->text();
            }
        }
        return {};
    }

    // Polls until the router's current page casts to Page, and returns null after 10 seconds. A
    // page of the same type that is already current could satisfy the cast at once, so reopening a
    // page works best from another route, as companySettings does from the home page.
    template <class Page> Page* open(const QString& route)
    {
        router()->offAll(route);
        Page* page = nullptr;
        (void)QTest::qWaitFor([&] { return (page = qobject_cast<Page*>(router()->currentPage())) != nullptr; }, 10000);
        return page;
    }

    // Searches all descendants of the window by type alone, shown or not, and returns null after 5
    // seconds. With two widgets of the type alive it may return the older one, so callers first
    // wait for a closed dialog to disappear.
    template <class Widget> Widget* waitForChild() const
    {
        Widget* found = nullptr;
        (void)QTest::qWaitFor([&] { return (found = app->window()->findChild<Widget*>()) != nullptr; }, 5000);
        return found;
    }

    void answerQuestion(bool confirmed) const
    {
        auto* question = waitForChild<ConfirmationDialog>();
        QVERIFY(question);
        (confirmed ? question->confirmButton() : question->cancelButton())->click();
        // The wait lets two questions follow each other: without it the next call could find the
        // dialog just answered and click that one.
        QTRY_VERIFY(!app->window()->findChild<ConfirmationDialog*>());
    }

    // Goes through key events, not setText, because setText bypasses a validator and does not emit
    // textEdited. The field then reacts as it does to a user.
    static void type(QLineEdit* input, const QString& text)
    {
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Backspace);
        for (const QChar character : text) {
            // The letter travels as the event's text with an unknown key code, since the char form
            // of keyClick covers ASCII only and the tests type Cyrillic and the № sign.
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // Asks the agent directly over HTTP, past the app, so a test sees what really arrived there.
    // An error, a timeout or a body that is not JSON ends as an empty object, which lets
    // QTRY_VERIFY simply ask again.
    static QJsonObject agentState()
    {
        QNetworkAccessManager network;
        QNetworkReply* reply =
            network.get(QNetworkRequest(QUrl(installationSettings().agent + QStringLiteral("/api/v1/devices"))));
        (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000);
        const QJsonObject state =
            QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("data")).toObject();
        delete reply;
        return state;
    }

private slots:
    // The order matters: the cloud must run before its settings file is read, and the settings,
    // device boxes and made-up workstation must be in place before MainApp is built. If a check
    // fails here, Qt Test runs none of the page tests.
    void initTestCase()
    {
        Theme::apply(*qApp);
        QVERIFY2(cloud.start(), qPrintable(cloud.error()));
        InstallationSettings settings = InstallationSettings::fromFile(cloud.settingsPath());
        // No file has to exist at these two paths; MadeUpWorkstation only compares the strings.
        settings.scaleProgram = home.filePath(QStringLiteral("ШТРИХ-М/ШТРИХ-ПРИНТ/TestLP.exe"));
        settings.labelProgram = home.filePath(QStringLiteral("Seagull/BarTender Suite/bartend.exe"));
        setInstallationSettings(settings);
        // Keeps what the tests store inside the temporary directory, so each run starts without a
        // stored scale or template and leaves none behind.
        deviceBoxes::setDirectory(home.filePath(QStringLiteral("boxes")));
        services().put<DeviceApps>(std::make_unique<MadeUpWorkstation>(), /*permanent=*/true);
        Languages::instance().setCurrent(QStringLiteral("ru"));
        FakeAuthenticationService::setWaitMilliseconds(50);

        auto stored = std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(home.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            createSecretStore(QStringLiteral("Zentrova Dashboard settings e2e")));
        // Loading reports through a callback, so the event loop has to turn until it comes. It
        // must be done before the storage is moved away below; after that, stored is null and only
        // preferences may be used.
        bool loaded = false;
        stored->load([&] { loaded = true; });
        QVERIFY2(QTest::qWaitFor([&] { return loaded; }, 20000), "secret store did not answer");
        preferences = InitialBinding::registerPreferences(std::move(stored));
        app = std::make_unique<MainApp>();
        app->router()->setTransitionMilliseconds(0);
        app->show();
        QVERIFY(QTest::qWaitForWindowExposed(app->window()));
        auto* authentication = services().find<AuthenticationController>();
        // Start-up settles the session asynchronously; signing in waits until the controller has
        // reported that nobody is signed in.
        QTRY_VERIFY_WITH_TIMEOUT(authentication->state().kind == AuthenticationState::Kind::UnAuthenticated, 30000);
        // Both callbacks set finished, and the failing one stores its message first. A refused
        // sign-in therefore ends the wait at once and shows its message in the comparison, not a
        // bare timeout.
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
    }

    void cleanupTestCase()
    {
        // The chooser set in labelTemplate refers to local variables of that slot. A failed check
        // there returns before its own reset, so it is taken out here as well.
        setFileChooser({});
        // Null when initTestCase stopped early. Signing out comes first, while the app and the
        // services still exist.
        if (auto* authentication = services().find<AuthenticationController>()) {
            authentication->signOut();
        }
        // The app goes before the services, so that nothing in its window outlives a service it
        // uses.
        app.reset();
        services().clear();
        globals() = Globals{};
    }

    // The percents come from the company; a wrong one is refused on the page, a right one and
    // the language are saved and the home page speaks English.
    void companySettings()
    {
        auto* page = open<SettingsPage>(QStringLiteral("/settings"));
        QVERIFY(page);
        // The values arrive after the page has opened; the fields say nothing reliable until then.
        QTRY_VERIFY(page->controller()->settingsLoaded());
        QVERIFY(!page->percent()->text().isEmpty());
        QVERIFY(!page->percent()->lineEdit()->isReadOnly());
        picture(QStringLiteral("settings"));

        // The value would be in range, but it is written with a decimal comma, and the page is
        // expected to refuse it.
        type(page->waiterPercent()->lineEdit(), QStringLiteral("12,5"));
        page->saveButton()->click();
        QTRY_COMPARE(noticeText(), i18n::tr("percent must be a number from 0 to 100"));
        // Checked after the notice has appeared, so a missing question means that the value was
        // refused before asking, not that the dialog was late.
        QVERIFY(!app->window()->findChild<ConfirmationDialog*>());

        // Cancelled: nothing changes.
        type(page->waiterPercent()->lineEdit(), QStringLiteral("7.5"));
        QComboBox* language = page->language()->comboBox();
        const int english = 2; // uz, ru, en
        language->setCurrentIndex(english);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit language->activated(english);
        QCOMPARE(page->controller()->lang(), QStringLiteral("en"));
        QVERIFY(QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 5000));
        page->saveButton()->click();
        answerQuestion(false);
        // The controller already holds en at this point; the stored preference must stay ru until
        // the question is confirmed.
        QCOMPARE(preferences->lang(), QStringLiteral("ru"));
        QCOMPARE(router()->currentRoute(), QStringLiteral("/settings"));

        // The page still holds 7.5 and en after the cancel, so nothing is typed again.
        page->saveButton()->click();
        answerQuestion(true);
        // The move to the home page marks the end of saving; the values below are compared after
        // it.
        QTRY_COMPARE(router()->currentRoute(), QStringLiteral("/"));
        QCOMPARE(preferences->lang(), QStringLiteral("en"));
        // 7.5 has an exact binary form, so comparing doubles for equality holds here.
        QCOMPARE(globals().waiterPercent, std::optional<double>(7.5));
        QTRY_COMPARE(services().find<HomeController>()->title(), QStringLiteral("Main dashboard"));

        // Stored by the company: the page opened again shows it.
        page = open<SettingsPage>(QStringLiteral("/settings"));
        QTRY_VERIFY(page->controller()->settingsLoaded());
        QCOMPARE(page->waiterPercent()->text(), QStringLiteral("7.5"));
        QCOMPARE(page->controller()->lang(), QStringLiteral("en"));
        // Puts the running language back for the following slots. The stored preference is left at
        // en.
        globals().lang = QStringLiteral("ru");
        Languages::instance().setCurrent(QStringLiteral("ru"));
    }

    // Scales added through the sheet and its dialog, checked against the agent, one chosen and
    // given its label texts.
    void scales()
    {
        auto* page = open<LibraSettings>(QStringLiteral("/libra_settings"));
        QVERIFY(page);
        QCOMPARE(page->chosenLabel()->text(), i18n::tr("libra not selected"));
        QVERIFY(!page->labelTexts()->isVisible());
        page->listButton()->click();
        auto* view = waitForChild<LibraView>();
        QVERIFY(view);

        // Does not wait for the dialog to close, because the outcome differs: an accepted scale
        // closes it, a refused one leaves it open. Each caller checks which happened.
        const auto add = [&](const QString& name, const QString& typedIp) {
            view->findChild<QPushButton*>(QStringLiteral("libraAdd"))->click();
            auto* dialog = waitForChild<LibraDialog>();
            QVERIFY(dialog);
            type(dialog->nameInput()->lineEdit(), name);
            type(dialog->ipInput()->lineEdit(), typedIp);
            dialog->button()->click();
        };
        add(QStringLiteral("Прилавок"), QStringLiteral("192.168.1.51"));
        // Without this wait the next add could type into the dialog that is still closing.
        QTRY_VERIFY(!app->window()->findChild<LibraDialog*>());
        add(QStringLiteral("Склад"), QStringLiteral("10.0.0.7"));
        QTRY_VERIFY(!app->window()->findChild<LibraDialog*>());
        QCOMPARE(globals().libraList,
                 (QList<Libra>{{QStringLiteral("Прилавок"), QStringLiteral("192.168.1.51")},
                               {QStringLiteral("Склад"), QStringLiteral("10.0.0.7")}}));

        // The same name again: refused, the dialog stays.
        add(QStringLiteral("Склад"), QStringLiteral("10.0.0.8"));
        QTRY_COMPARE(noticeText(), i18n::tr("libra name exists"));
        auto* dialog = app->window()->findChild<LibraDialog*>();
        QVERIFY(dialog);
        picture(QStringLiteral("libra-dialog"));
        DialogFrame::close(dialog);
        QTRY_VERIFY(!app->window()->findChild<LibraDialog*>());
        QCOMPARE(globals().libraList.size(), 2);

        // Status: the scale that answers, and the one the agent cannot reach, with its message.
        QVERIFY(QTest::qWaitFor([this] { return noticeText().isEmpty(); }, 5000));
        // Lines of an earlier drawing may still wait for their deletion.
        const auto shownChecks = [view] {
            QList<QToolButton*> shown;
            for (auto* button : view->findChildren<QToolButton*>(QStringLiteral("libraCheck"))) {
                // Asks whether the button is shown relative to the sheet, which leaves out hidden
                // buttons of old lines without depending on the widgets above the sheet.
                if (button->isVisibleTo(view)) {
                    shown << button;
                }
            }
            return shown;
        };
        QList<QToolButton*> checks;
        QTRY_COMPARE((checks = shownChecks()).size(), 2);
        checks.at(0)->click();
        // There is no status to look at until the check has answered, so its presence is tested
        // before its kind is read.
        QTRY_VERIFY(view->controller()->status(QStringLiteral("192.168.1.51")) &&
                    view->controller()->status(QStringLiteral("192.168.1.51"))->kind ==
                        LibraController::Status::Kind::online);
        // The status can be set while loading is still shown; the next click waits until that is
        // over.
        QTRY_VERIFY(!loadingController()->isLoading());
        // The status redraws the lines; the new ones are shown by the next turn of the event loop.
        QTRY_COMPARE((checks = shownChecks()).size(), 2);
        checks.at(1)->click();
        // The same text is expected in the notice and in the stored status, in English although
        // the app runs in Russian, so it is not compared through i18n.
        const QString unreachable = QStringLiteral("The scale at 10.0.0.7 does not answer.");
        QTRY_COMPARE(noticeText(), unreachable);
        QTRY_VERIFY(view->controller()->status(QStringLiteral("10.0.0.7")) &&
                    view->controller()->status(QStringLiteral("10.0.0.7"))->message == unreachable);
        QTRY_VERIFY(!loadingController()->isLoading());
        picture(QStringLiteral("libra-sheet"));

        // A tap on the line chooses the scale.
        QLabel* name = nullptr;
        // The lambda is called anew on each try and picks the line by its text, since both scales
        // have a label with this object name.
        QTRY_VERIFY([&] {
            for (auto* label : view->findChildren<QLabel*>(QStringLiteral("libraName"))) {
                if (label->isVisible() && label->text() == QStringLiteral("Прилавок")) {
                    name = label;
                }
            }
            return name != nullptr;
        }());
        QWidget* line = name->parentWidget();
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, 4));
        // Choosing closes the sheet, so view, name and line must not be used from here on.
        QTRY_VERIFY(!app->window()->findChild<LibraView*>());
        QCOMPARE(page->chosenLabel()->text(), QStringLiteral("Прилавок"));

        // The utility found, the label texts go to the chosen scale.
        QVERIFY(!page->mark()->found());
        // The search is expected to finish within the click, so the mark is checked at once, while
        // the label texts are given time to appear.
        page->checkButton()->click();
        QVERIFY(page->mark()->found());
        QTRY_VERIFY(page->labelTexts()->isVisible());
        type(page->findChild<QLineEdit*>(QStringLiteral("labelTitle")), QStringLiteral("Свежий хлеб"));
        type(page->findChild<QLineEdit*>(QStringLiteral("reclameString")), QStringLiteral("Har kuni yangi"));
        type(page->findChild<QLineEdit*>(QStringLiteral("shopName")), QStringLiteral("Do'kon №1"));
        picture(QStringLiteral("libra-settings"));
        page->saveButton()->click();
        // Saving returns before the agent has the texts, so the agent is polled until the chosen
        // scale's entry has a settings key. The three names looked up below are also the object
        // names of the input fields.
        QTRY_VERIFY(agentState()
                        .value(QStringLiteral("scales"))
                        .toObject()
                        .value(QStringLiteral("192.168.1.51"))
                        .toObject()
                        .contains(QStringLiteral("settings")));
        const QJsonObject sent = agentState()
                                     .value(QStringLiteral("scales"))
                                     .toObject()
                                     .value(QStringLiteral("192.168.1.51"))
                                     .toObject()
                                     .value(QStringLiteral("settings"))
                                     .toObject();
        QCOMPARE(sent.value(QStringLiteral("labelTitle")).toString(), QStringLiteral("Свежий хлеб"));
        QCOMPARE(sent.value(QStringLiteral("reclameString")).toString(), QStringLiteral("Har kuni yangi"));
        QCOMPARE(sent.value(QStringLiteral("shopName")).toString(), QStringLiteral("Do'kon №1"));
        // Checks that a list was stored at all, not what is in it.
        QCOMPARE(deviceBoxes::storedLibraList().has_value(), true);
    }

    // The template chosen is kept as given; a cancelled chooser keeps it.
    void labelTemplate()
    {
        auto* page = open<BarcodeSettings>(QStringLiteral("/barcode_settings"));
        QVERIFY(page);
        // The row stays hidden until the check button has found the label program.
        QVERIFY(!page->templateRow()->isVisible());
        page->checkButton()->click();
        QTRY_VERIFY(page->templateRow()->isVisible());
        const QString path = home.filePath(QStringLiteral("Этикетки/полка.btw"));
        QString filter;
        // Answers at once in place of a file dialog and notes the filter it was asked for. It
        // holds references to filter and path, so it must be replaced or removed before the slot
        // ends.
        setFileChooser([&](QWidget*, const QString& asked) {
            filter = asked;
            return std::optional<QString>(path);
        });
        page->picker()->click();
        QCOMPARE(filter, QStringLiteral("*.btw"));
        // The label shows the whole path and the picker just the file name. The file itself is
        // never created; the path is kept as text.
        QCOMPARE(page->pathLabel()->text(), path);
        QCOMPARE(page->picker()->shownText(), QStringLiteral("полка.btw"));
        QCOMPARE(globals().barcodeFilePath, std::optional<QString>(path));
        picture(QStringLiteral("barcode-settings"));

        // An empty optional stands for a cancelled choice. The path must then survive both on the
        // page and in the device box.
        setFileChooser([](QWidget*, const QString&) { return std::optional<QString>(); });
        page->picker()->click();
        QCOMPARE(page->pathLabel()->text(), path);
        QCOMPARE(deviceBoxes::storedBarcodeFilePath(), std::optional<QString>(path));
        setFileChooser({});
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included because
// a Q_OBJECT class defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(SettingsE2eTest)
#include "settings_e2e_test.moc"
