// The company settings, the scale list and the label template against a server that records what
// it was sent and answers as told; the vendors' programs from a workstation the test makes up.
#include "config/globals.h"
#include "constants/installation_settings.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/device_bodies.h"
#include "features/catalog/products/products_controller.h"
#include "features/loading/loading_controller.h"
#include "features/settings/device_boxes.h"
#include "features/settings/label/barcode_settings_controller.h"
#include "features/settings/scales/libra_controller.h"
#include "features/settings/scales/libra_settings_controller.h"
#include "features/settings/settings_controller.h"
#include "features/settings/vendor_programs.h"
#include "fixtures.h"
#include "platform/device_apps.h"
#include "ports/navigator.h"
#include "recording_server.h"
#include "repository/app_pref_storage_service.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Replies within the call, so preferences built on it need no waiting. Reads find nothing and
// writes are accepted but dropped, which leaves the settings file as the one place where these
// tests keep preferences.
class NoSecrets : public SecretStore {
public:
    void read(const QString&, ReadDone done) override { done(ReadResult{true, std::nullopt, {}}); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};

// Answers every confirmation as told and keeps the notices.
class AnsweringNotices : public Notices {
public:
    QStringList errors;
    // The reply given to each question. A test changes it before the call that asks, and init()
    // sets it back to true.
    bool confirmAnswer = true;
    // Counts the questions, so a test can tell a save refused before asking from one the user
    // cancelled.
    int questions = 0;
    void showSpinner() override {}
    void hideSpinner() override {}
    void showError(const QString& message) override { errors << message; }
    // Replies before returning, so whatever follows the confirmation has already begun when the
    // caller gets control back. The count is raised first, because the reply may run a long chain
    // of work.
    void confirm(const QString&, bool, std::function<void(std::optional<bool>)> answer) override
    {
        ++questions;
        answer(confirmAnswer);
    }
};

// Records just the moves that replace the whole stack, as these are what a finished save makes.
// The other moves are ignored and leave no trace, and the current route is fixed to the settings
// page.
class RecordingNavigator : public Navigator {
public:
    QStringList replacedBy;
    void to(const QString&, const QVariantMap&, QObject*, ResultCallback) override {}
    void off(const QString&, const QVariantMap&) override {}
    void offAll(const QString& name, const QVariantMap&) override { replacedBy << name; }
    void back(const QVariant&) override {}
    bool canGoBack() const override { return false; }
    QString currentRoute() const override { return QStringLiteral("/settings"); }
    QVariantMap currentParameters() const override { return {}; }
};

// A workstation where each path answers the version information the test gives it.
class MadeUpWorkstation : public DeviceApps {
public:
    // Version information by path. A path that was never inserted gives an empty AppInfo, the same
    // result as a program that is not installed.
    QHash<QString, AppInfo> files;
    AppInfo getAppAllInfo(const QString& path) const override { return files.value(path); }
};

// A body that is not a JSON object gives an empty object, so a malformed request shows up as a
// failed comparison.
QJsonObject jsonBody(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// Puts the settings controllers between a recording server and notices that answer by themselves,
// then compares what was sent, stored and told. The server, the notices and the temporary folder
// live for the whole class, while init() registers a new navigator and new preferences for each
// run. Controllers are registered under the page object, so cleanup() can remove them together.
// Many checks are that nothing was sent, so the helpers wait briefly even when no request is
// expected.
class DeviceSettingsTest : public QObject {
    Q_OBJECT
private:
    // Shared by all tests, so the preferences file and the device boxes keep their contents from
    // one run to the next. A test may rely only on what init() or the test itself writes.
    QTemporaryDir folder;
    RecordingServer server;
    AnsweringNotices notices;
    // Owned by the service registry, like the preferences below; both pointers are renewed by
    // init() and stand for the current run only.
    RecordingNavigator* navigator = nullptr;
    AppPrefStorageService* preferences = nullptr;
    // Serves as the scope under which controllers are registered, in the role of the page that
    // would own them.
    QObject page;

    // Leaves out GET requests, so the loads a controller makes on its own do not count as
    // something the user saved.
    QList<RecordedRequest> writes() const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests) {
            if (request.method != "GET") {
                found << request;
            }
        }
        return found;
    }

    // Registers the page's controller and waits for its load, when it makes one.
    template <class Controller> Controller* open()
    {
        // Counted before the controller is created, because its load may begin during
        // registration. Counting afterwards could miss that request and wait for another that
        // never comes.
        const qsizetype before = server.requests.size();
        auto* controller = services().put(std::make_unique<Controller>(), false, &page);
        // Of the controllers opened here this is the one whose load is waited for; the others
        // would use up the full five seconds waiting for a request.
        if constexpr (std::is_same_v<Controller, SettingsController>) {
            (void)QTest::qWaitFor([&] { return server.requests.size() > before; }, 5000);
            // The request has reached the server by now, but its answer has not yet been handled.
            // This pause gives the controller time to take it in.
            QTest::qWait(50);
        }
        return controller;
    }

    // Waits until loading has ended, then a little longer, so that a follow-up request that should
    // not happen has time to be recorded.
    void settle() const
    {
        (void)QTest::qWaitFor([] { return !loadingController()->isLoading(); }, 5000);
        QTest::qWait(50);
    }

private slots:
    void initTestCase()
    {
        // Keeps the stored scale list and template path inside the temporary folder, away from
        // those of the person who runs the tests.
        deviceBoxes::setDirectory(folder.filePath(QStringLiteral("boxes")));
    }

    // Runs before each data row as well. The requests are cleared last, so nothing sent during the
    // preparation is counted in a test.
    void init()
    {
        pointServicesAt(server, QStringLiteral("TOKEN"));
        loadingController()->attachNotices(&notices);
        notices.errors.clear();
        notices.confirmAnswer = true;
        notices.questions = 0;
        // The cast is sound because the object registered on the next line is a
        // RecordingNavigator; the registry hands it back as the interface.
        navigator = static_cast<RecordingNavigator*>(
            services().put<Navigator>(std::make_unique<RecordingNavigator>(), true));
        preferences = services().put(std::make_unique<AppPrefStorageService>(
                                         std::make_unique<QSettings>(folder.filePath(QStringLiteral("prefs.ini")),
                                                                     QSettings::IniFormat),
                                         std::make_unique<NoSecrets>()),
                                     true);
        preferences->setLang(QStringLiteral("ru"));
        preferences->setSingleTitle(true);
        // Language and title mode are held both in the preferences and in globals(), so both start
        // from the same values. Otherwise a test could not tell which of the two a save changed.
        globals().lang = QStringLiteral("ru");
        globals().singleTitle = true;
        // Left unset so that a later value can only come from the test's own save or load.
        globals().percent.reset();
        globals().waiterPercent.reset();
        globals().libraList.clear();
        globals().barcodeFilePath.reset();
        User user;
        // The logo test depends on this company: id 1 goes into the address of the update, and the
        // other fields become parts of the form.
        user.company = Company{1, QStringLiteral("Shop"), QStringLiteral("Main 1"), QStringLiteral("123"),
                               QStringLiteral("store")};
        globals().currentUser = user;
        Languages::instance().setCurrent(QStringLiteral("ru"));
        server.requests.clear();
    }

    // The controllers go first, while the notices and the server they use are still attached. The
    // language is set back because languageAloneStaysLocal() ends in English, and the translated
    // texts in the data rows must match those of the tests.
    void cleanup()
    {
        services().removeScope(&page);
        loadingController()->attachNotices(nullptr);
        resetServerState();
        globals().currentUser.reset();
        Languages::instance().setCurrent(QStringLiteral("ru"));
    }

    // What a save sends, after a load that came or failed, for what the user changed.
    void saveSendsOnlyCheckedChanges_data()
    {
        QTest::addColumn<bool>("loadFails");
        QTest::addColumn<QString>("percent");       // typed; "=" leaves the loaded text
        QTest::addColumn<QString>("waiterPercent");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QByteArray>("settingAnswer"); // to each settings update
        QTest::addColumn<QStringList>("sent");         // "key=value" of each settings update
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("error");            // translation key of the one notice, if any
        QTest::addColumn<bool>("home");

        // The answer of a server that accepted an update. Its key and value are arbitrary, so the
        // rows do not depend on their being read back.
        const QByteArray taken = fixtures::envelope(R"({"key":"k","value":"v"})");
        const QString notNumber = QStringLiteral("percent must be a number from 0 to 100");
        // A save without changes still asks for confirmation and still leads home, because the
        // language and title mode are part of it.
        QTest::newRow("nothing changed: nothing sent, home")
            << false << "=" << "=" << true << taken << QStringList{} << true << "" << true;
        QTest::newRow("service percent changed: it alone")
            << false << "12.5" << "=" << true << taken << QStringList{"percent=12.5"} << true << "" << true;
        // 0 and 100 are the ends of the allowed range, and both are accepted. The list also fixes
        // the order: percent first, then waiterPercent.
        QTest::newRow("both changed, in order")
            << false << "0" << "100" << true << taken << QStringList{"percent=0", "waiterPercent=100"} << true << ""
            << true;
        // The decimal sign must be a point: "12,5" is refused, while "12.5" in the row above is
        // sent unchanged.
        QTest::newRow("a comma: refused before anything")
            << false << "12,5" << "=" << true << taken << QStringList{} << false << notNumber << false;
        QTest::newRow("above 100: refused before anything")
            << false << "=" << "150" << true << taken << QStringList{} << false << notNumber << false;
        // Both fields are checked before either is sent. Otherwise the valid 20 would reach the
        // server although the save as a whole was refused because of -1.
        QTest::newRow("a valid one with a wrong one: neither sent")
            << false << "20" << "-1" << true << taken << QStringList{} << false << notNumber << false;
        // An empty text differs from "=": the loaded 10 was deleted, and this counts as a wrong
        // number, not as no change.
        QTest::newRow("a cleared percent would wipe it: refused")
            << false << "" << "=" << true << taken << QStringList{} << false << notNumber << false;
        // Without loaded values there is nothing to compare the typed text with, so neither field
        // is sent. The save still asks, stores the language and goes home.
        QTest::newRow("failed load: what is typed is never sent")
            << true << "12" << "7" << true << taken << QStringList{} << true << "" << true;
        QTest::newRow("cancelled: nothing") << false << "12" << "=" << false << taken << QStringList{} << true << ""
                                            << false;
        // The updates go one after another and stop at the first refusal: percent=12 is sent and
        // refused, so the waiter's 8 never leaves.
        QTest::newRow("refused without a word: not saved, the next not sent")
            << false << "12" << "8" << true << QByteArray(R"({"success":false})") << QStringList{"percent=12"} << true
            << "save failed" << false;
    }

    // Loads 10 and 5, or fails to load, then types the row's texts, saves, and compares the
    // updates the server received with the expected list.
    void saveSendsOnlyCheckedChanges()
    {
        QFETCH(bool, loadFails);
        QFETCH(QString, percent);
        QFETCH(QString, waiterPercent);
        QFETCH(bool, confirm);
        QFETCH(QByteArray, settingAnswer);
        QFETCH(QStringList, sent);
        QFETCH(bool, asked);
        QFETCH(QString, error);
        QFETCH(bool, home);
        // Reads and updates are told apart by method. The extra key in the list must not disturb
        // the load, and the row's answer is given to each update in turn.
        server.answerWith([&](const RecordedRequest& request) {
            if (request.method == "GET") {
                return loadFails ? RecordingServer::Answer{500, QByteArray()}
                                 : RecordingServer::Answer{200, fixtures::envelope(
                                                                    R"([{"key":"percent","value":"10"},)"
                                                                    R"({"key":"waiterPercent","value":"5"},)"
                                                                    R"({"key":"other","value":"x"}])")};
            }
            return RecordingServer::Answer{200, settingAnswer};
        });
        notices.confirmAnswer = confirm;
        auto* settings = open<SettingsController>();
        // After a failed load this holds from the very beginning, so it means something only
        // because open() has already waited for the answer.
        QTRY_COMPARE(settings->settingsLoaded(), !loadFails);
        if (!loadFails) {
            QCOMPARE(settings->percent(), QStringLiteral("10"));
            QCOMPARE(settings->waiterPercent(), QStringLiteral("5"));
        }
        // The equals sign stands for a field the user did not touch, so the setter is not called
        // at all.
        if (percent != QLatin1String("=")) {
            settings->setPercent(percent);
        }
        if (waiterPercent != QLatin1String("=")) {
            settings->setWaiterPercent(waiterPercent);
        }
        // Changed in each row, so the local part of the save can be checked separately from what
        // goes to the server.
        settings->setLang(QStringLiteral("uz"));
        settings->saveSettings();
        settle();

        QStringList updates;
        for (const RecordedRequest& request : writes()) {
            QVERIFY2(request.target.contains("auth/api/v1/company/company_settings"), request.target.constData());
            const QJsonObject body = jsonBody(request);
            // toString() gives an empty text for a JSON number, so a percent sent as 12.5 without
            // quotes would show up here as "percent=" and fail the comparison.
            updates << body.value(QStringLiteral("key")).toString() + QLatin1Char('=') +
                           body.value(QStringLiteral("value")).toString();
        }
        QCOMPARE(updates, sent);
        QCOMPARE(notices.errors, error.isEmpty() ? QStringList{} : QStringList{i18n::tr(error)});
        QCOMPARE(notices.questions, asked ? 1 : 0);
        QCOMPARE(navigator->replacedBy, home ? QStringList{QStringLiteral("/")} : QStringList{});
        // The language is stored once the user confirmed, whatever the server said after.
        QCOMPARE(preferences->lang(), asked && confirm ? QStringLiteral("uz") : QStringLiteral("ru"));
        QVERIFY(!loadingController()->isLoading());
        // The typed text also reaches globals() as a number, so the running program uses the new
        // percent without another load.
        if (sent.contains(QStringLiteral("percent=12.5"))) {
            QCOMPARE(globals().percent, std::optional<double>(12.5));
        }
        // A save that did not get through must leave the value in globals() as it was, here still
        // unset from init().
        if (!home) {
            QCOMPARE(globals().percent, std::optional<double>());
        }
    }

    // A warehouse manager may not change company settings: changing the language alone stays on
    // this workstation.
    void languageAloneStaysLocal()
    {
        // The list leaves out waiterPercent on purpose; the last check of this test depends on
        // that.
        server.answerAlways(200, fixtures::envelope(R"([{"key":"percent","value":"10"}])"));
        auto* settings = open<SettingsController>();
        QTRY_VERIFY(settings->settingsLoaded());
        settings->setLang(QStringLiteral("en"));
        settings->setSingleTitle(false);
        settings->saveSettings();
        settle();
        QCOMPARE(writes().size(), 0);
        QCOMPARE(preferences->lang(), QStringLiteral("en"));
        QCOMPARE(preferences->singleTitle(), false);
        QCOMPARE(globals().lang, QStringLiteral("en"));
        QCOMPARE(globals().singleTitle, false);
        QCOMPARE(i18n::tr("settings"), QStringLiteral("Settings"));
        QCOMPARE(navigator->replacedBy, QStringList{QStringLiteral("/")});
        // An answer without "waiterPercent" left that field empty.
        QCOMPARE(settings->waiterPercent(), QString());
    }

    void logoGoesWithTheCompany()
    {
        // The Cyrillic name checks that the file name travels as UTF-8 in the form sent to the
        // server.
        const QString logo = folder.filePath(QStringLiteral("логотип.png"));
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("89504e470d0a1a0a"));
        file.close();
        // The returned address, "New 2", differs from the "Main 1" that was sent. The check on
        // globals() below can therefore pass only if the company is taken from the answer.
        server.answerWith([](const RecordedRequest& request) {
            if (request.method == "PUT") {
                return RecordingServer::Answer{
                    200, fixtures::envelope(R"({"id":1,"name":"Shop","address":"New 2","inn":"123","type":"store"})")};
            }
            return RecordingServer::Answer{200, fixtures::envelope("[]")};
        });
        auto* settings = open<SettingsController>();
        settings->setLogo(logo);
        settings->saveSettings();
        settle();
        QCOMPARE(writes().size(), 1);
        const RecordedRequest put = writes().first();
        // The id at the end comes from the current user's company, set in init().
        QVERIFY2(put.target.contains("/auth/api/v1/company/1"), put.target.constData());
        QStringList names;
        for (const RecordedRequest::Part& part : put.parts()) {
            names << QString::fromUtf8(part.name);
            if (part.name == "image") {
                QCOMPARE(QString::fromUtf8(part.fileName), QStringLiteral("логотип.png"));
            }
        }
        // Names and order are compared as a whole, so a missing, additional or moved part fails
        // the test.
        QCOMPARE(names, (QStringList{"id", "name", "address", "inn", "type", "image"}));
        QCOMPARE(globals().currentUser->company.address, QStringLiteral("New 2"));

        // A cancelled chooser forgets the logo: the next save sends no company.
        server.requests.clear();
        settings->setLogo(std::nullopt);
        settings->saveSettings();
        settle();
        QCOMPARE(writes().size(), 0);
    }

    // Names are the keys of the list: a second scale of a name is refused, an edit moves the
    // scale to the end, the box holds exactly what the list holds.
    void scaleList()
    {
        auto* scales = open<LibraController>();
        // Fills both fields each time, since a successful add empties them and a refused one may
        // leave them filled.
        const auto add = [&](const QString& name, const QString& ip) {
            scales->setName(name);
            scales->setIp(ip);
            return scales->addPrinter();
        };
        QVERIFY(add(QStringLiteral("Front"), QStringLiteral("192.168.1.50")));
        QVERIFY(add(QStringLiteral("Весы 2"), QStringLiteral("192.168.1.51")));
        QVERIFY(add(QStringLiteral("Back"), QStringLiteral("10.0.0.7")));
        // An accepted scale clears the form, ready for the next entry.
        QCOMPARE(scales->name(), QString());

        struct Refused {
            QString name, ip, message;
        };
        // Covers a name already taken, an address with three parts, an address part above 255, and
        // each field left empty. The list must still hold three scales after each refusal.
        for (const Refused& refused : {Refused{QStringLiteral("Front"), QStringLiteral("192.168.1.52"), "libra name exists"},
                                       Refused{QStringLiteral("New"), QStringLiteral("192.168.1"), "libra ip is not valid"},
                                       Refused{QStringLiteral("New"), QStringLiteral("192.168.1.256"), "libra ip is not valid"},
                                       Refused{QString(), QStringLiteral("192.168.1.9"), "fill field"},
                                       Refused{QStringLiteral("New"), QString(), "fill field"}}) {
            // Each refusal must give exactly one message, so the previous one is removed first.
            notices.errors.clear();
            QVERIFY(!add(refused.name, refused.ip));
            QCOMPARE(notices.errors, QStringList{i18n::tr(refused.message)});
            QCOMPARE(globals().libraList.size(), 3);
        }

        // The first of three, edited, is written last; renaming onto another's name is refused.
        scales->fillFields(globals().libraList.first());
        scales->setIp(QStringLiteral("192.168.1.59"));
        // The argument is the old name, by which the scale is found. The order goes from Front,
        // Весы 2, Back to Весы 2, Back, Front.
        QVERIFY(scales->edit(QStringLiteral("Front")));
        // The first entry is now Весы 2, since Front has moved to the end. Giving it the name Back
        // would make two scales share one key.
        scales->fillFields(globals().libraList.first());
        scales->setName(QStringLiteral("Back"));
        QVERIFY(!scales->edit(QStringLiteral("Весы 2")));
        // Read after the refused rename, so this also shows that a refused edit leaves the stored
        // list alone.
        const QString stored = deviceBoxes::storedLibraList().value_or(QString());
        QCOMPARE(QJsonDocument::fromJson(stored.toUtf8()).array(),
                 (QJsonArray{QJsonObject{{"name", "Весы 2"}, {"ip", "192.168.1.51"}},
                             QJsonObject{{"name", "Back"}, {"ip", "10.0.0.7"}},
                             QJsonObject{{"name", "Front"}, {"ip", "192.168.1.59"}}}));

        // Cancelled, then confirmed; deleting the last leaves an empty array.
        notices.confirmAnswer = false;
        scales->deleteLibra(QStringLiteral("Back"));
        QCOMPARE(globals().libraList.size(), 3);
        notices.confirmAnswer = true;
        // Deletes in an order other than that of the list, so removal has to go by name and not by
        // position.
        for (const QString& name : {QStringLiteral("Back"), QStringLiteral("Front"), QStringLiteral("Весы 2")}) {
            scales->deleteLibra(name);
        }
        QVERIFY(globals().libraList.isEmpty());
        // The box holds an empty array and not a missing value, so a list that was emptied differs
        // from one never stored.
        QCOMPARE(deviceBoxes::storedLibraList(), std::optional<QString>(QStringLiteral("[]")));
    }

    // A failure is told twice, on the scale's line and as a notice, with the same text. The
    // agent's own message is used if there is one; without it, a refusal and an HTTP 500 both fall
    // back to the general text.
    void scaleStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("shown"); // on the scale's line
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("answers") << 200 << fixtures::envelope(R"({"online":true})") << true << i18n::tr("libra online")
                                 << QStringList{};
        QTest::newRow("the agent says why") << 200
                                            << QByteArray(R"({"success":false,"message":"The scale does not answer."})")
                                            << false << "The scale does not answer."
                                            << QStringList{"The scale does not answer."};
        QTest::newRow("refused without a word") << 200 << QByteArray(R"({"success":false})") << false
                                                << i18n::tr("libra not answering")
                                                << QStringList{i18n::tr("libra not answering")};
        QTest::newRow("agent failing without a word") << 500 << QByteArray() << false << i18n::tr("libra not answering")
                                                      << QStringList{i18n::tr("libra not answering")};
    }

    void scaleStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, online);
        QFETCH(QString, shown);
        QFETCH(QStringList, errors);
        server.answerAlways(status, answer);
        auto* scales = open<LibraController>();
        const Libra scale{QStringLiteral("Front"), QStringLiteral("192.168.1.50")};
        scales->checkLibraStatus(scale);
        // There is no status before the check, and then a passing "checking" one. The first half
        // of the condition keeps the second from reading a status that is not there yet.
        QTRY_VERIFY(scales->status(scale.ip) && scales->status(scale.ip)->kind != LibraController::Status::Kind::checking);
        QVERIFY(!loadingController()->isLoading());
        QCOMPARE(server.requests.size(), 1);
        // The address must be the last parameter. What stands between the question mark and it is
        // left open, so the test does not depend on other parameters.
        QVERIFY2(server.requests.first().target.contains("/agent/api/v1/libra/status?") &&
                     server.requests.first().target.endsWith("&ip=192.168.1.50"),
                 server.requests.first().target.constData());
        QCOMPARE(scales->status(scale.ip)->kind == LibraController::Status::Kind::online, online);
        QCOMPARE(scales->status(scale.ip)->message, shown);
        QCOMPARE(notices.errors, errors);
    }

    // The label texts appear only with the vendor's utility found, and go to the chosen scale.
    void scaleLabelTexts()
    {
        // Changes a copy of the current settings and puts it back whole, so the service addresses
        // chosen in init() are kept.
        InstallationSettings settings = installationSettings();
        settings.scaleProgram = folder.filePath(QStringLiteral("ШТРИХ-ПРИНТ/TestLP.exe"));
        setInstallationSettings(settings);
        auto* workstation = services().put<DeviceApps>(std::make_unique<MadeUpWorkstation>(), true);
        // Keeps the concrete type at hand, because the file table is not part of the interface.
        auto* made = static_cast<MadeUpWorkstation*>(workstation);
        QCOMPARE(shtrixPrintPath(), settings.scaleProgram);

        auto* page1 = open<LibraSettingsController>();
        page1->checkShtrixPrint();
        QVERIFY(!page1->shtrixPrintFound());
        // An entry without a version is not enough: the program counts as found only after the
        // version is added in the next step.
        made->files.insert(settings.scaleProgram, AppInfo{QStringLiteral("TestLP"), QStringLiteral("Штрих-Принт"), {}});
        page1->checkShtrixPrint();
        QVERIFY(!page1->shtrixPrintFound());
        made->files.insert(settings.scaleProgram,
                           AppInfo{QStringLiteral("TestLP"), QStringLiteral("Штрих-Принт"), QStringLiteral("4.5.0.1")});
        page1->checkShtrixPrint();
        QVERIFY(page1->shtrixPrintFound());

        server.answerAlways(200, fixtures::envelope("{}"));
        page1->saveLibraSettings();
        // A request would arrive through the event loop, so a moment must pass before a count of
        // zero means anything.
        QTest::qWait(50);
        QCOMPARE(server.requests.size(), 0); // no scale chosen
        page1->choose(Libra{QStringLiteral("Front"), QStringLiteral("192.168.1.50")});
        page1->setLabelTitle(QStringLiteral("Свежий хлеб"));
        page1->setReclameString(QStringLiteral("Every day"));
        page1->setShopName(QStringLiteral("Do'kon"));
        page1->saveLibraSettings();
        QTRY_COMPARE(server.requests.size(), 1);
        settle();
        QVERIFY(server.requests.first().target.contains("/agent/api/v1/libra/setSettings?"));
        QVERIFY(server.requests.first().target.endsWith("&ip=192.168.1.50"));
        // Compares the whole object, so no other field may be sent. The Cyrillic text and the
        // apostrophe must come through unchanged.
        QCOMPARE(jsonBody(server.requests.first()),
                 (QJsonObject{{"labelTitle", "Свежий хлеб"}, {"reclameString", "Every day"}, {"shopName", "Do'kon"}}));
    }

    // Cancelling the chooser keeps the stored template; a path with Cyrillic folders is kept as given.
    void labelTemplate()
    {
        InstallationSettings settings = installationSettings();
        settings.labelProgram = QStringLiteral("C:/Program Files (x86)/Seagull/BarTender Suite/bartend.exe");
        setInstallationSettings(settings);
        auto* made = static_cast<MadeUpWorkstation*>(
            services().put<DeviceApps>(std::make_unique<MadeUpWorkstation>(), true));
        // Registered before the controller is opened, yet the program is reported as missing until
        // checkBartender() runs: opening alone does not look for it.
        made->files.insert(settings.labelProgram, AppInfo{{}, QStringLiteral("BarTender"), QStringLiteral("2022")});

        auto* label = open<BarcodeSettingsController>();
        QVERIFY(!label->bartenderFound());
        label->checkBartender();
        QVERIFY(label->bartenderFound());
        const QString path = QStringLiteral("C:\\Этикетки\\Полка №1\\товар.btw");
        label->templateChosen(path);
        // One choice is kept in three places: the controller's picked file, globals() for
        // printing, and the stored box for the next start.
        QCOMPARE(label->pickedFile(), std::optional<QString>(path));
        QCOMPARE(globals().barcodeFilePath, std::optional<QString>(path));
        QCOMPARE(deviceBoxes::storedBarcodeFilePath(), std::optional<QString>(path));
        label->templateChosen(std::nullopt);
        // Cancelling clears only the file picked in this visit. The stored path stays, so printing
        // can go on with the earlier template.
        QCOMPARE(label->pickedFile(), std::optional<QString>());
        QCOMPARE(label->storedPath(), path);
        QCOMPARE(deviceBoxes::storedBarcodeFilePath(), std::optional<QString>(path));
    }

    void deviceAppsOnThisSystem()
    {
        // Uses the real class and not the made-up workstation. A missing file and an empty path
        // both give an empty AppInfo instead of an error.
        const DeviceApps files;
        QCOMPARE(files.getAppAllInfo(folder.filePath(QStringLiteral("missing.exe"))), AppInfo{});
        QCOMPARE(files.getAppAllInfo(QString()), AppInfo{});
#ifndef Q_OS_WIN
        // Executables here carry no version resource: the programs count as not installed.
        QCOMPARE(files.getAppAllInfo(QCoreApplication::applicationFilePath()), AppInfo{});
        // Default settings name no programs, so both paths are empty on systems other than
        // Windows.
        setInstallationSettings(InstallationSettings());
        QCOMPARE(shtrixPrintPath(), QString());
        QCOMPARE(bartenderPath(), QString());
#endif
    }

    // A label job the agent refuses without a word keeps the dialog open and is told; a product
    // without a barcode is refused before anything is sent.
    void labelPrintAnswers_data()
    {
        // An index into the product list the server gives: 0 is the product with a barcode, 1 the
        // one without.
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QStringList>("errors");
        const QByteArray printed = fixtures::envelope("{}");
        QTest::newRow("printed") << 0 << printed << true << true << QStringList{};
        QTest::newRow("refused without a word") << 0 << QByteArray(R"({"success":false})") << true << false
                                                << QStringList{i18n::tr("label not printed")};
        QTest::newRow("refused with the agent's message") << 0 << QByteArray(R"({"success":false,"message":"Paper out"})")
                                                          << true << false << QStringList{"Paper out"};
        // Here the dialog does close although nothing was sent, unlike the two refusals above,
        // which leave it open for another try.
        QTest::newRow("no barcode") << 1 << printed << false << true << QStringList{i18n::tr("product has no barcode")};
    }

    void labelPrintAnswers()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, answer);
        QFETCH(bool, sent);
        QFETCH(bool, closed);
        QFETCH(QStringList, errors);
        // Requests are told apart by words in their address. Any other request gets the row's
        // answer, so this works as long as the print address contains neither of the two words.
        server.answerWith([&](const RecordedRequest& request) {
            if (request.target.contains("products")) {
                return RecordingServer::Answer{
                    200, fixtures::envelope(R"([{"id":1,"name_uz":"Non","barcode":"4780000000017","price":3000},)"
                                            R"({"id":2,"name_uz":"Tuz","price":1000}])")};
            }
            if (request.target.contains("measure")) {
                return RecordingServer::Answer{200, fixtures::envelope("[]")};
            }
            return RecordingServer::Answer{200, answer};
        });
        // The cast relies on productsMember() making a ProductsController. Registering it under
        // the page lets cleanup() remove it like the others.
        auto* products = static_cast<ProductsController*>(CatalogController::registerFor(productsMember(), &page));
        bool loaded = false;
        products->loadList([&] { loaded = true; });
        QTRY_VERIFY(loaded);
        products->selected(row);
        const QString templatePath = QStringLiteral("C:\\Этикетки\\Полка №1\\товар.btw");
        globals().barcodeFilePath = templatePath;
        // Drops the requests made for loading the list, so the count below covers the print job
        // alone.
        server.requests.clear();
        notices.errors.clear();
        bool done = false;
        // Asks for the largest number of copies, to show that the limit itself is accepted and
        // sent unreduced. The callback stands for the dialog closing.
        products->printBarcode(kMaxLabelCopies, [&] { done = true; });
        if (sent) {
            // Waits for the answer to be handled: the dialog closed or the failure told.
            QTRY_VERIFY_WITH_TIMEOUT(done || !notices.errors.isEmpty(), 20000);
        }
        // In the row where nothing may be sent there is no answer to wait for, so this pause gives
        // a stray request time to show up.
        QTest::qWait(100);
        QCOMPARE(server.requests.size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(jsonBody(server.requests.first()).value(QStringLiteral("copy")).toInt(), kMaxLabelCopies);
            // The template path goes out exactly as it was chosen.
            QCOMPARE(jsonBody(server.requests.first()).value(QStringLiteral("path")).toString(), templatePath);
        }
        // A refused job must not report completion: the callback stays silent and the notice alone
        // tells what happened.
        QCOMPARE(done, closed);
        QCOMPARE(notices.errors, errors);
    }
};

// Runs with a QCoreApplication, so no display is needed. Tests added here must not create widgets.
QTEST_GUILESS_MAIN(DeviceSettingsTest)
#include "device_settings_test.moc"
