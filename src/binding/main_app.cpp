/*
 * Builds the main window, router and start screen, then keeps that screen in step with two
 * sources: the installation controller and the session. Their signals, and the end of the token
 * read, lead to refreshStartScreen, which gathers the current state, asks decideStartScreen for
 * the screen and swaps widgets only when the answer changes. Once the root has left the router's
 * stack, sessionChanged handles a lost session by navigating to the sign-in page instead.
 */
#include "binding/main_app.h"

#include "binding/app_pages.h"
#include "binding/initial_binding.h"
#include "utils/service_locator.h"
#include "components/loading/window_notices.h"
#include "features/loading/loading_controller.h"
#include "features/setup/installation_controller.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/ui/login_page.h"
#include "features/home/ui/home_page.h"
#include "features/quick_open/ui/quick_open_shortcut.h"
#include "features/setup/ui/setup_page.h"
#include "features/splash/ui/splash_screen.h"
#include "repository/app_pref_storage_service.h"
#include "screen/main_window.h"
#include "screen/router.h"
#include "utils/translations.h"
#include "constants/installation_settings.h"
#include "features/update/ui/update_offer.h"
#include "features/update/update_service.h"

#include <QStackedWidget>

MainApp::MainApp(QObject* parent) : QObject(parent), window_(std::make_unique<MainWindow>())
{
    window_->setWindowTitle(QStringLiteral("Zentrova ") + i18n::tr("dashboard"));
    InitialBinding::dependencies();
    // The spinner, the error notices and the confirmation show over this window from now on.
    loadingController()->attachNotices(new WindowNotices(window_.get(), this));

    auto router = std::make_unique<Router>(window_->pages());
    // The plain pointer is taken before ownership moves to the registry. It stays usable until the
    // destructor removes the Navigator.
    router_ = router.get();
    services().put<Navigator>(std::move(router), /*permanent=*/true);
    registerAppPages(*router_);

    // Quick open needs both conditions: an authenticated session is not enough while the sign-in
    // route is still the current one.
    auto* quickOpen = new QuickOpenShortcut(window_.get(), router_, [this] {
        return sessionKind() == SessionKind::Authenticated && router_->currentRoute() != routes::login;
    }, this);
    connect(router_, &Router::routeChanged, quickOpen, &QuickOpenShortcut::pageOpened);

    root_ = new QStackedWidget;
    root_->setObjectName(QStringLiteral("startScreen"));
    router_->setRoot(root_);

    installation_ = services().find<InstallationController>();
    if (installation_) {
        connect(installation_, &InstallationController::changed, this, &MainApp::refreshStartScreen);
    }
    // The window does not wait for the secret store; the session does, for its token.
    if (auto* preferences = services().find<AppPrefStorageService>(); preferences && preferences->isLoading()) {
        // The registry owns the preferences and they can outlive this object, so the callback
        // holds a guarded pointer and does nothing once MainApp is gone.
        preferences->whenLoaded([guard = QPointer<MainApp>(this)] {
            if (guard) {
                guard->refreshStartScreen();
            }
        });
    }
    // Puts up the first screen at once, even if the token or the installation is still being read;
    // later calls replace it.
    refreshStartScreen();
}

MainApp::~MainApp()
{
    // Pages and their controllers go while the window that holds them still exists.
    services().remove<Navigator>(/*force=*/true);
}

SessionKind MainApp::sessionKind() const
{
    // No controller yet, or one already destroyed, counts as a session that has not started.
    if (!authentication_) {
        return SessionKind::Initial;
    }
    switch (authentication_->state().kind) {
    case AuthenticationState::Kind::Initial:
        return SessionKind::Initial;
    case AuthenticationState::Kind::Loading:
        return SessionKind::Loading;
    case AuthenticationState::Kind::Authenticated:
        return SessionKind::Authenticated;
    case AuthenticationState::Kind::UnAuthenticated:
        return SessionKind::UnAuthenticated;
    }
    return SessionKind::Initial;
}

void MainApp::refreshStartScreen()
{
    // From here on root_ is used, so the method must stop once the router no longer has the root
    // in its stack.
    if (!router_->rootInStack()) {
        return;
    }
    const auto state = installation_ ? installation_->state() : InstallationController::State::Loading;
    const bool configured = installation_ && installation_->isConfigured();
    // The session is created (and its restoration started) only once there is a company to
    // restore it against and the stored token has been read.
    const auto* preferences = services().find<AppPrefStorageService>();
    const bool tokenRead = !preferences || !preferences->isLoading();
    // The controller is looked up once: after that authentication_ is set, so repeated refreshes
    // do not connect the signal twice. If the token arrives before the company is loaded, this
    // waits for the installation's changed signal. A state reached before the connect is not lost,
    // because sessionKind() reads it directly below.
    if (configured && tokenRead && !authentication_ && state == InstallationController::State::Loaded) {
        authentication_ = services().find<AuthenticationController>();
        if (authentication_) {
            connect(authentication_, &AuthenticationController::stateChanged, this, &MainApp::sessionChanged);
        }
    }
    const auto appType = installation_ ? installation_->appType() : std::nullopt;
    const StartScreen next = decideStartScreen(state, configured, sessionKind(), appType);
    // current_ starts as Splash, so without hasScreen_ a first answer of Splash would look
    // unchanged and leave the stack empty.
    if (hasScreen_ && next == current_) {
        return;
    }
    // A successful sign-in closes the card with its animation and opens the home page itself.
    if (hasScreen_ && current_ == StartScreen::Login && next == StartScreen::Home) {
        return;
    }
    QWidget* screen = nullptr;
    switch (next) {
    case StartScreen::Splash:
        screen = new SplashScreen;
        break;
    case StartScreen::Setup:
        // Dereferences the controller, so decideStartScreen must not answer Setup when there is
        // none.
        screen = new SetupPage(*installation_);
        break;
    case StartScreen::Login:
        screen = new LoginPage;
        break;
    case StartScreen::Home:
        screen = new HomePage;
        break;
    case StartScreen::Empty:
        screen = new QWidget;
        break;
    }
    current_ = next;
    hasScreen_ = true;
    // Taken before the new screen is added, because a stacked widget makes its first page current
    // by itself; here null means there was no screen before.
    QWidget* previous = root_->currentWidget();
    root_->addWidget(screen);
    root_->setCurrentWidget(screen);
    if (previous) {
        // Controllers the previous screen registered go with it.
        services().removeScope(previous);
        root_->removeWidget(previous);
        // removeWidget does not delete the page. Deletion is deferred because the change may have
        // started in a signal from that very screen.
        previous->deleteLater();
    }
}

void MainApp::sessionChanged()
{
    if (router_->rootInStack()) {
        refreshStartScreen();
        return;
    }
    // Other session states leave the open pages alone, and the route check avoids rebuilding a
    // sign-in page that is already there.
    if (sessionKind() == SessionKind::UnAuthenticated && router_->currentRoute() != routes::login) {
        router_->offAll(routes::login);
    }
}

void MainApp::checkForUpdates()
{
    // Made on the first check and reused afterwards; this object is its parent and deletes it.
    if (!updates_) {
        updates_ = new UpdateService(UpdateSources::from(installationSettings()), VersionService(), this);
    }
    startUpdateCheck(window_.get(), updates_);
}

void MainApp::show()
{
    window_->centreOnScreen();
    window_->show();
    window_->raise();
    window_->activateWindow();
}
