// The whole program, signed in against the demo cloud, with a proxy in front of the warehouse and
// the auth service that hurts one answer at a time: the network's faults (latency, silence, a
// reset, a slow, short or oversized body) and the services' failures (401, 403, 404, 422, 500,
// an answer that is not JSON or breaks off, a refusal). A list load, a save and the sign-in go
// through every cell; each must end as the user should see it (the notice, the page, the sign-in
// card given back), leave no spinner behind, and leave the page able to do it again.
#include "fault_proxy.h"
#include "signed_in_program.h"

#include "components/custom_block/remote_picture.h"
#include "components/fab/floating_action_menu.h"
#include "components/button/filled_button.h"
#include "components/button/main_button.h"
#include "components/loading/error_notice.h"
#include "components/table/data_table.h"
#include "components/loading/spinner_overlay.h"
#include "config/globals.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/ui/login_card.h"
#include "features/authentication/ui/login_page.h"
#include "features/catalog/catalog_controller.h"
#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/catalog_list_page.h"
#include "features/home/ui/home_page.h"
#include "features/loading/loading_controller.h"
#include "repository/http/http_client.h"
#include "repository/rest_client.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

using Fault = FaultProxy::Fault;

// What the program tries.
enum class Action { List, Save, SignIn };

// How the try ends, by what the interceptor makes of the cell.
enum class Outcome {
    Answered,           // the answer is read and used
    NoAnswer,           // abandoned without a word: the network failed
    TooLarge,           // stopped at the size cap: the user is told
    SessionEnds,        // 401: the session ends, the sign-in card comes back
    ServerMessage,      // the service's message is shown and the call abandoned
    NobodyHandles,      // passed on: no message, or an answer that cannot be read
    RefusedWithMessage, // 200 with "success" false: the message shows, the caller sees the refusal
    RefusedSilently,    // 200 with "success" false and no message
};

// What the user has in front of them afterwards.
enum class View { List, EmptyList, Form, SignIn, Home };

struct Cell {
    const char* name;
    FaultProxy::Hurt hurt;
    Outcome outcome;
    QString message; // the service's message, where it has one
};

// Small enough that an answer padded past it stops early, large enough for every real answer of
// the demo company.
constexpr qint64 kCapBytes = 1024 * 1024;
// Padded past what the sockets' buffers can take between the proxy and a program slow to read:
// a machine that lets a connection's receive buffer grow to 32 MB (tcp_rmem) took 22 MB of a
// 32 MB body while a loaded test run kept the program from reading it.
constexpr qint64 kPaddedBytes = 128 * kCapBytes;
constexpr int kShortReceiveLimitMs = 800;

QList<Cell> cells()
{
    const auto replaced = [](int status, const QByteArray& body) {
        return FaultProxy::Hurt{Fault::Replaced, status, body, 0};
    };
    return {
        {"answered at once", {Fault::None}, Outcome::Answered, {}},
        {"latency", {Fault::Latency}, Outcome::Answered, {}},
        {"slow body", {Fault::SlowBody}, Outcome::Answered, {}},
        {"no answer until the time-out", {Fault::Silent}, Outcome::NoAnswer, {}},
        {"connection reset mid-body", {Fault::ResetMidBody}, Outcome::NoAnswer, {}},
        {"body cut short", {Fault::CutShort}, Outcome::NoAnswer, {}},
        {"body past the cap, length announced", {Fault::Oversized, 200, {}, kPaddedBytes}, Outcome::TooLarge, {}},
        {"body past the cap, no length", {Fault::OversizedUnannounced, 200, {}, kPaddedBytes}, Outcome::TooLarge, {}},
        {"401", replaced(401, R"({"success":false,"message":"Unauthenticated."})"), Outcome::SessionEnds, {}},
        {"403 with a message", replaced(403, R"({"success":false,"message":"Not allowed for this role"})"),
         Outcome::ServerMessage, "Not allowed for this role"},
        {"404 with a message", replaced(404, R"({"success":false,"message":"No such company"})"),
         Outcome::ServerMessage, "No such company"},
        {"422 with errors",
         replaced(422, R"({"success":false,"message":"invalid","errors":{"name_uz":["Name taken"],"x":["y","z"]}})"),
         Outcome::ServerMessage, "Name taken \r\ny \r\n"},
        {"500 with a message", replaced(500, R"({"success":false,"message":"Database is down"})"),
         Outcome::ServerMessage, "Database is down"},
        {"500 without a message", replaced(500, "<html><body>Internal Server Error</body></html>"),
         Outcome::NobodyHandles, {}},
        {"200 that is not JSON", replaced(200, "<html><body>Maintenance</body></html>"), Outcome::NobodyHandles, {}},
        {"200 with truncated JSON", replaced(200, "{\"success\":true,\"data\":[{\"id\":1,\"name_uz\":\"k"),
         Outcome::NobodyHandles, {}},
        {"200 refused with a message", replaced(200, R"({"success":false,"message":"Limit reached"})"),
         Outcome::RefusedWithMessage, "Limit reached"},
        {"200 refused without a message", replaced(200, R"({"success":false})"), Outcome::RefusedSilently, {}},
    };
}

QString tooLargeNotice()
{
    return i18n::tr("answer too large").arg(kCapBytes / (1024 * 1024));
}

// What the user sees after the action and which notice: the cell's outcome through the page's own
// handling of it.
struct Expected {
    View view;
    QString notice;
    QString cardMessage; // the sign-in card's own line
};

Expected expectedOf(Action action, Outcome outcome, const QString& message)
{
    const QString wrong = i18n::tr("wrong username or password");
    const QString saveFailed = i18n::tr("save failed");
    switch (outcome) {
    case Outcome::Answered:
        return {action == Action::SignIn ? View::Home : View::List, {}, {}};
    case Outcome::NoAnswer:
        break;
    case Outcome::TooLarge:
        return {action == Action::List ? View::EmptyList : action == Action::Save ? View::Form : View::SignIn,
                tooLargeNotice(), {}};
    case Outcome::SessionEnds:
        return {View::SignIn, {}, {}};
    case Outcome::ServerMessage:
        return {action == Action::List ? View::EmptyList : action == Action::Save ? View::Form : View::SignIn, message,
                {}};
    case Outcome::NobodyHandles:
        // A save tells that nothing was saved; a list and the sign-in have nobody to say it.
        return {action == Action::List ? View::EmptyList : action == Action::Save ? View::Form : View::SignIn,
                action == Action::Save ? saveFailed : QString(), {}};
    case Outcome::RefusedWithMessage:
        // The save does not read its answer and goes back to the list.
        return {action == Action::List ? View::EmptyList : action == Action::Save ? View::List : View::SignIn, message,
                action == Action::SignIn ? wrong : QString()};
    case Outcome::RefusedSilently:
        return {action == Action::List ? View::EmptyList : action == Action::Save ? View::Form : View::SignIn,
                action == Action::Save ? saveFailed : QString(), action == Action::SignIn ? wrong : QString()};
    }
    return {action == Action::List ? View::EmptyList : action == Action::Save ? View::Form : View::SignIn, {}, {}};
}

} // namespace

Q_DECLARE_METATYPE(FaultProxy::Hurt)

class FaultMatrixTest : public QObject {
    Q_OBJECT
private:
    SignedInProgram program;
    std::unique_ptr<FaultProxy> warehouse;
    std::unique_ptr<FaultProxy> auth;
    int saved = 0;

    AuthenticationController* authentication() const { return services().find<AuthenticationController>(); }

    // The page of this kind on screen, itself the current page or inside the start screen.
    template <class Page> Page* shown(int milliseconds = 10000) const
    {
        Page* page = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                QWidget* current = program.router()->currentPage();
                page = qobject_cast<Page*>(current);
                if (!page && current) {
                    page = current->findChild<Page*>();
                }
                return page && page->isVisible();
            },
            milliseconds);
        return page && page->isVisible() ? page : nullptr;
    }

    bool spinnerShown() const
    {
        const auto overlays = program.window()->findChildren<SpinnerOverlay*>();
        return std::any_of(overlays.begin(), overlays.end(), [](SpinnerOverlay* overlay) { return overlay->isVisible(); });
    }

    void dismissNotices() const
    {
        for (ErrorNotice* notice : program.window()->findChildren<ErrorNotice*>()) {
            notice->dismiss();
        }
        QTRY_VERIFY(program.noticeText().isEmpty());
    }

    void signedIn()
    {
        if (authentication()->state().kind != AuthenticationState::Kind::Authenticated) {
            const QString failure = program.signIn(QStringLiteral("owner"), QStringLiteral("owner123"));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY(shown<HomePage>());
        }
    }

    LoginPage* atTheSignInCard()
    {
        if (authentication()->state().kind == AuthenticationState::Kind::Authenticated) {
            authentication()->signOut();
        }
        return shown<LoginPage>();
    }

    CatalogListPage* openList() const
    {
        program.router()->offAll(QStringLiteral("/measurements"));
        return program.current<CatalogListPage>();
    }

    // The create form of a measurement unit with a name no earlier row used.
    CatalogFormPage* openForm(QString* name)
    {
        CatalogListPage* list = nullptr;
        if (!SignedInProgram::throughLoading([&] { list = openList(); }) || !list) {
            return nullptr;
        }
        list->menu()->setExpanded(true);
        list->menu()->actions().at(2)->click(); // add
        auto* form = program.current<CatalogFormPage>();
        if (!form) {
            return nullptr;
        }
        *name = QStringLiteral("Birlik %1").arg(++saved);
        auto* input = form->findChild<QLineEdit*>(QStringLiteral("name_uz"));
        if (!input) {
            return nullptr;
        }
        input->clear();
        QTest::keyClicks(input, *name);
        return form;
    }

    // An announced length over the cap stops the download as soon as the head is read; without
    // one it stops soon after the cap. Either way it never reaches the end of the padded body. What
    // the proxy could write meanwhile is what the sockets' buffers take on loopback (a few
    // megabytes, tens of them while a loaded machine keeps the program from reading), so the
    // bounds leave room for that.
    static void stoppedEarly(const FaultProxy& proxy, Fault fault)
    {
        const qint64 bound = fault == Fault::Oversized ? kPaddedBytes / 4 : kPaddedBytes / 2;
        QVERIFY2(proxy.bodyBytesSent() < bound, qPrintable(QStringLiteral("%1 bytes sent").arg(proxy.bodyBytesSent())));
    }

    static bool listed(const CatalogController* controller, const QString& name)
    {
        const auto& records = controller->fullList();
        return std::any_of(records.begin(), records.end(),
                           [&](const CatalogRecord& record) { return controller->member().searchKey(record) == name; });
    }

    static void signInThroughTheCard(LoginPage* page)
    {
        auto* user = page->findChild<QLineEdit*>(QStringLiteral("loginUser"));
        auto* password = page->findChild<QLineEdit*>(QStringLiteral("loginPassword"));
        user->clear();
        password->clear();
        QTest::keyClicks(user, QStringLiteral("owner"));
        QTest::keyClicks(password, QStringLiteral("owner123"));
        page->findChild<QPushButton*>(QStringLiteral("loginSubmit"))->click();
    }

    // The card is the user's again: fields editable, submit enabled, its line as expected.
    static void cardGivenBack(LoginPage* page, const QString& message)
    {
        QVERIFY(!page->card()->isWaiting());
        QVERIFY(!page->findChild<QLineEdit*>(QStringLiteral("loginUser"))->isReadOnly());
        QVERIFY(!page->findChild<QLineEdit*>(QStringLiteral("loginPassword"))->isReadOnly());
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("loginSubmit"))->isEnabled());
        auto* line = page->findChild<QLabel*>(QStringLiteral("loginError"));
        QCOMPARE(line->isVisibleTo(page) ? line->text() : QString(), message);
    }

private slots:
    void initTestCase()
    {
        SignedInProgram::Options options;
        options.language = QStringLiteral("en");
        options.secretService = QStringLiteral("Zentrova Dashboard faults");
        options.settings = [this](InstallationSettings& settings) {
            warehouse = std::make_unique<FaultProxy>(QUrl(settings.warehouse), settings.caCertificates);
            auth = std::make_unique<FaultProxy>(QUrl(settings.auth), settings.caCertificates);
            settings.warehouse = warehouse->address();
            settings.auth = auth->address();
            settings.answerLimitBytes = kCapBytes;
            settings.pictureLimitBytes = kCapBytes;
        };
        QVERIFY2(program.start(options), qPrintable(program.error()));
        globals().singleTitle = true;
    }

    void cleanupTestCase()
    {
        program.stop();
        warehouse.reset();
        auth.reset();
    }

    void init()
    {
        // Each row starts with nothing loading and nothing on screen from the row before.
        QTRY_VERIFY(!loadingController()->isLoading());
        dismissNotices();
    }

    void everyCell_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<FaultProxy::Hurt>("hurt");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");

        const QList<QPair<Action, const char*>> actions{
            {Action::List, "list"}, {Action::Save, "save"}, {Action::SignIn, "sign-in"}};
        for (const auto& [action, actionName] : actions) {
            for (const Cell& cell : cells()) {
                QTest::addRow("%s: %s", actionName, cell.name)
                    << int(action) << cell.hurt << int(cell.outcome) << cell.message;
            }
        }
    }

    void everyCell()
    {
        QFETCH(int, action);
        QFETCH(FaultProxy::Hurt, hurt);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        const Action what = Action(action);
        const Expected expected = expectedOf(what, Outcome(outcome), message);

        // Where the action starts.
        QPointer<LoginPage> card;
        CatalogFormPage* form = nullptr;
        QString name;
        if (what == Action::SignIn) {
            card = atTheSignInCard();
            QVERIFY(card);
        } else {
            signedIn();
            if (what == Action::Save) {
                form = openForm(&name);
                QVERIFY(form);
            }
        }

        FaultProxy& proxy = what == Action::SignIn ? *auth : *warehouse;
        const QByteArray method = what == Action::List ? "GET" : "POST";
        const QByteArray path = what == Action::SignIn ? "/auth/login" : "/measurements";
        proxy.hurt(method, path, hurt);
        sharedHttpClient()->setLimits(HttpClient::kConnectLimitMs,
                                      hurt.fault == Fault::Silent ? kShortReceiveLimitMs : HttpClient::kReceiveLimitMs);

        switch (what) {
        case Action::List:
            QVERIFY(SignedInProgram::throughLoading([&] { QVERIFY(openList()); }));
            break;
        case Action::Save:
            QVERIFY(SignedInProgram::throughLoading([&] { form->saveButton()->click(); }));
            break;
        case Action::SignIn:
            signInThroughTheCard(card);
            // Given back, or gone for the home page.
            QTRY_VERIFY_WITH_TIMEOUT(!card || !card->card()->isWaiting(), 30000);
            break;
        }
        QCOMPARE(proxy.matched(), 1);
        proxy.heal();
        sharedHttpClient()->setLimits(HttpClient::kConnectLimitMs, HttpClient::kReceiveLimitMs);

        // No spinner stays up, whatever the ending.
        QTRY_VERIFY(!loadingController()->isLoading());
        QVERIFY(!spinnerShown());
        QTest::qWait(50);
        QCOMPARE(program.noticeText(), expected.notice);
        dismissNotices();

        if (hurt.fault == Fault::Oversized || hurt.fault == Fault::OversizedUnannounced) {
            QTRY_VERIFY(proxy.closedByProgram());
            stoppedEarly(proxy, hurt.fault);
        }

        // What the user has in front of them, and that it still works.
        switch (expected.view) {
        case View::List:
        case View::EmptyList: {
            auto* list = program.current<CatalogListPage>();
            QVERIFY(list);
            const CatalogController* controller = list->controller();
            if (expected.view == View::List) {
                // A save brings a new list page, which loads its list.
                QTRY_VERIFY(!controller->fullList().isEmpty());
            }
            QCOMPARE(controller->fullList().isEmpty(), expected.view == View::EmptyList);
            QCOMPARE(qsizetype(list->table()->model()->rowCount()), controller->shownList().size());
            if (what == Action::Save) {
                QCOMPARE(listed(controller, name), Outcome(outcome) == Outcome::Answered);
            }
            if (expected.view == View::EmptyList) {
                // Opening it again shows what the service holds.
                QVERIFY(SignedInProgram::throughLoading([&] { list = openList(); }));
                QVERIFY(list && !list->controller()->fullList().isEmpty());
            }
            break;
        }
        case View::Form: {
            QCOMPARE(program.current<CatalogFormPage>(), form);
            QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("name_uz"))->text(), name);
            QVERIFY(form->saveButton()->isEnabled());
            // Saving again, now that the service answers, goes through.
            QVERIFY(SignedInProgram::throughLoading([&] { form->saveButton()->click(); }));
            auto* list = program.current<CatalogListPage>();
            QVERIFY(list);
            QTRY_VERIFY(listed(list->controller(), name));
            QVERIFY(program.noticeText().isEmpty());
            break;
        }
        case View::SignIn: {
            auto* page = shown<LoginPage>();
            QVERIFY(page);
            QCOMPARE(authentication()->state().kind, AuthenticationState::Kind::UnAuthenticated);
            if (what == Action::SignIn) {
                QCOMPARE(page, card.data());
                cardGivenBack(page, expected.cardMessage);
            }
            signInThroughTheCard(page);
            QVERIFY(shown<HomePage>(30000));
            QCOMPARE(authentication()->state().kind, AuthenticationState::Kind::Authenticated);
            break;
        }
        case View::Home:
            QVERIFY(shown<HomePage>(30000));
            QCOMPARE(authentication()->state().kind, AuthenticationState::Kind::Authenticated);
            break;
        }
        // Whatever the page loads next ends too.
        QTRY_VERIFY(!loadingController()->isLoading());
        QVERIFY(!spinnerShown());
    }

    // The picture cache has a cap of its own: a picture past it stays blank and its download
    // stops, one under it shows.
    void pictureCap_data()
    {
        QTest::addColumn<FaultProxy::Hurt>("hurt");
        QTest::addColumn<bool>("shown");
        QTest::newRow("past the cap, length announced") << FaultProxy::Hurt{Fault::Oversized, 200, {}, kPaddedBytes}
                                                        << false;
        QTest::newRow("past the cap, no length") << FaultProxy::Hurt{Fault::OversizedUnannounced, 200, {}, kPaddedBytes}
                                                 << false;
        QTest::newRow("under the cap") << FaultProxy::Hurt{Fault::None} << true;
    }

    void pictureCap()
    {
        QFETCH(FaultProxy::Hurt, hurt);
        QFETCH(bool, shown);
        signedIn();

        // A picture no earlier row fetched: the cache keeps what it once showed.
        static QStringList addresses;
        if (addresses.isEmpty()) {
            QObject context;
            bool done = false;
            RestClient::current().productList().then(&context, [&](const ResponseData<QList<Product>>& answer) {
                for (const Product& product : answer.data.value_or(QList<Product>())) {
                    if (product.image && !product.image->isEmpty()) {
                        addresses << *product.image;
                    }
                }
                done = true;
            });
            QTRY_VERIFY_WITH_TIMEOUT(done, 30000);
        }
        QVERIFY(!addresses.isEmpty());
        // As a path, taken on the warehouse server: through the proxy.
        const QString address = QUrl(addresses.takeFirst()).path();

        warehouse->hurt("GET", address.toUtf8(), hurt);
        RemotePicture picture(QSize(64, 64));
        picture.setAddress(address);
        if (shown) {
            QTRY_VERIFY_WITH_TIMEOUT(picture.hasPicture(), 30000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(warehouse->closedByProgram(), 30000);
            stoppedEarly(*warehouse, hurt.fault);
            QTest::qWait(100);
            QVERIFY(!picture.hasPicture());
        }
        QCOMPARE(warehouse->matched(), 1);
        warehouse->heal();
        // A picture's failure is no notice: the place stays blank.
        QVERIFY(program.noticeText().isEmpty());
    }
};

QTEST_MAIN(FaultMatrixTest)
#include "fault_matrix_test.moc"
