#pragma once

#include "utils/lifecycle.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class ConnectivityMonitor;
class LoadingController;
class Navigator;

// Watches the machine's connection for the whole run. When the system says the network is gone,
// the no-connection page goes over whatever is shown, once however often it says so; the page
// leaves only when the user asks again (refreshNetworkStatus) and a connection is there, and then
// the screen under it comes back as it was.
//
// The navigator is looked up when needed (the window registers its router after this service),
// and a test may register its own first.
class ConnectionService : public QObject, public Lifecycle {
    Q_OBJECT
public:
    // How long an offline answer waits before opening the page again.
    static constexpr int kReopenDelayMs = 10;

    ConnectionService(LoadingController* loading, ConnectivityMonitor* monitor, QObject* parent = nullptr);
    ~ConnectionService() override;

    // Subscribes to the monitor's change events; onClose cancels the subscription.
    void onInit() override;
    void onClose() override;

    void refreshNetworkStatus();

    ConnectivityMonitor* monitor() const;

private:
    void connectivityChanged(bool connected);
    void openPage();
    Navigator* navigator() const;

    QPointer<LoadingController> loading_;
    QPointer<ConnectivityMonitor> monitor_;
    QMetaObject::Connection subscription_;
};
