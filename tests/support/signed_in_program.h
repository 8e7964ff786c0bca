#pragma once

#include "binding/main_app.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "screen/main_window.h"
#include "screen/router.h"

#include <QJsonObject>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

// The whole program against a demo cloud the suite starts itself, signed in: what an end-to-end
// suite sets up once in initTestCase and takes down in cleanupTestCase.
//
//   SignedInProgram program;
//   QVERIFY2(program.start({.language = "en", .secretService = "Zentrova Dashboard x e2e"}), ...);
class SignedInProgram {
public:
    struct Options {
        QString language = QStringLiteral("uz");
        QString login = QStringLiteral("owner");
        QString password = QStringLiteral("owner123");
        QStringList cloudArguments;
        // One name per suite, so that suites running side by side keep their sessions apart.
        QString secretService;
        // Changes the installation settings the cloud wrote before the program reads them (a
        // proxy in a service's place, a smaller cap).
        std::function<void(InstallationSettings&)> settings;
    };

    SignedInProgram() = default;
    SignedInProgram(const SignedInProgram&) = delete;
    SignedInProgram& operator=(const SignedInProgram&) = delete;
    ~SignedInProgram();

    // Starts the cloud (set its simulator first through cloud()), the program, and signs in. False
    // with error() set when a step fails.
    bool start(const Options& options);
    // Signs out and takes the program down; the services and globals are as before start.
    void stop();
    const QString& error() const { return error_; }

    // Signs in as another user on the running program; the failure's text, empty on success.
    QString signIn(const QString& login, const QString& password);

    DemoCloudProcess& cloud() { return cloud_; }
    MainApp& app() { return *app_; }
    Router* router() const { return app_->router(); }
    QWidget* window() const { return app_->window(); }

    // The page on screen once it is a Page (waits for a transition), or null.
    template <class Page> Page* current(int milliseconds = 10000) const
    {
        Page* page = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (page = qobject_cast<Page*>(router()->currentPage())) != nullptr; }, milliseconds);
        return page;
    }

    // The newest visible dialog content of this kind, or null.
    template <class Content> Content* dialog(int milliseconds = 10000) const
    {
        Content* content = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                const auto found = window()->findChildren<Content*>();
                content = found.isEmpty() ? nullptr : found.last();
                return content && content->isVisible();
            },
            milliseconds);
        return content;
    }

    // The text of the notice on screen, empty when none shows.
    QString noticeText() const;

    // Runs an action that shows the loading indicator and waits until it is hidden again.
    static bool throughLoading(const std::function<void()>& action);

    // Keys as a scanner sends them to the window, gapMs apart, then Enter.
    void scan(const QString& code, int gapMs = 10, int enterAfterMs = 15) const;

    // What the device agent kept: {"scales": {address: {"products": [...]}}, "print_jobs": [...]}.
    QJsonObject deviceAgentState() const;

    // Saves the window as name.png into $ZENTROVA_SCREENSHOTS, when that is set.
    void picture(const QString& name) const;

private:
    DemoCloudProcess cloud_;
    QTemporaryDir home_;
    std::unique_ptr<MainApp> app_;
    QString error_;
};
