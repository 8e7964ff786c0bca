#pragma once

#include "binding/start_decision.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AuthenticationController;
class InstallationController;
class MainWindow;
class QStackedWidget;
class Router;
class UpdateService;

// The application object: owns the window and its router, registers the app-wide services and
// keeps the first screen in step with the installation and the session.
//
// The first screen sits at the bottom of the navigation stack and follows the session until a
// page replaces every page. After that, a session that ends (sign-out, or a 401 answer of any
// service) brings the sign-in page back in place of every page.
class MainApp : public QObject {
    Q_OBJECT
public:
    explicit MainApp(QObject* parent = nullptr);
    ~MainApp() override;

    MainWindow* window() const { return window_.get(); }
    Router* router() const { return router_; }
    StartScreen currentScreen() const { return current_; }

    // Shows the window centred, raised and focused.
    void show();

    // Asks the update publication, in the background, whether a newer version is out, and offers
    // it over the window when one is. The program asks once at start; tests never do unless they
    // call this.
    void checkForUpdates();

private:
    void refreshStartScreen();
    void sessionChanged();
    SessionKind sessionKind() const;

    std::unique_ptr<MainWindow> window_;
    Router* router_ = nullptr;  // owned by the service registry, as the program's Navigator
    QStackedWidget* root_ = nullptr;
    QPointer<InstallationController> installation_;
    QPointer<AuthenticationController> authentication_;
    StartScreen current_ = StartScreen::Splash;
    bool hasScreen_ = false;
    QPointer<UpdateService> updates_;
};
