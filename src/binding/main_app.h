#pragma once

#include "binding/start_decision.h"

#include <QObject>
#include <QPointer>

#include <memory>

class MainWindow;
class InstallationController;

// The application object: owns the window, registers the app-wide services and keeps the first
// screen in step with the installation and the session.
class MainApp : public QObject {
    Q_OBJECT
public:
    explicit MainApp(QObject* parent = nullptr);
    ~MainApp() override;

    MainWindow* window() const { return window_.get(); }
    StartScreen currentScreen() const { return current_; }

    // Shows the window centred, raised and focused.
    void show();

private:
    void refreshStartScreen();
    SessionKind sessionKind() const;

    std::unique_ptr<MainWindow> window_;
    QPointer<InstallationController> installation_;
    StartScreen current_ = StartScreen::Splash;
    bool hasScreen_ = false;
};
