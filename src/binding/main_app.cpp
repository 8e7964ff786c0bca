#include "binding/main_app.h"

#include "binding/initial_binding.h"
#include "binding/service_locator.h"
#include "config/installation_controller.h"
#include "features/splash/splash_screen.h"
#include "screen/main_window.h"
#include "utils/translations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* titledPage(const QString& title)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(title, page);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}

QWidget* buildScreen(StartScreen screen)
{
    switch (screen) {
    case StartScreen::Splash:
        return new SplashScreen;
    case StartScreen::Setup:
        return titledPage(tr("settings"));
    case StartScreen::Login:
        return titledPage(tr("Log in"));
    case StartScreen::Home:
        return titledPage(tr("main dashboard"));
    case StartScreen::Empty:
        return new QWidget;
    }
    return new SplashScreen;
}

}  // namespace

MainApp::MainApp(QObject* parent) : QObject(parent), window_(std::make_unique<MainWindow>())
{
    window_->setWindowTitle(QStringLiteral("Zentrova ") + tr("dashboard"));
    InitialBinding::dependencies();
    installation_ = services().find<InstallationController>();
    if (installation_) {
        connect(installation_, &InstallationController::changed, this, &MainApp::refreshStartScreen);
    }
    refreshStartScreen();
}

MainApp::~MainApp() = default;

SessionKind MainApp::sessionKind() const
{
    // The session arrives with sign-in; until then there is none.
    return SessionKind::UnAuthenticated;
}

void MainApp::refreshStartScreen()
{
    const auto state = installation_ ? installation_->state() : InstallationController::State::Loading;
    const bool configured = installation_ && installation_->isConfigured();
    const auto appType = installation_ ? installation_->appType() : std::nullopt;
    const StartScreen next = decideStartScreen(state, configured, sessionKind(), appType);
    if (hasScreen_ && next == current_) {
        return;
    }
    current_ = next;
    hasScreen_ = true;
    window_->showPage(buildScreen(next));
}

void MainApp::show()
{
    window_->centreOnScreen();
    window_->show();
    window_->raise();
    window_->activateWindow();
}
