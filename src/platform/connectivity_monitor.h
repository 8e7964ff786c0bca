#pragma once

#include <QObject>

// Whether this machine has a network connection, as the system reports it, and word when that
// changes. The program only cares about "none at all": a system that cannot tell (no backend,
// or a state it calls unknown) counts as connected, so a missing service never locks the user out.
class ConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isConnected() const = 0;
    // Starts following the system's report; until then the connection counts as present.
    virtual void start() {}

signals:
    void connectivityChanged(bool connected);
};

// The system's own report, through Qt's network information: the default backend, else any
// backend that loads. Without one it always answers connected and never changes. The backend is
// loaded by start(), not with the monitor: loading it takes milliseconds (a plugin, a D-Bus
// connection) that the window's first frame should not wait for.
class SystemConnectivityMonitor : public ConnectivityMonitor {
    Q_OBJECT
public:
    using ConnectivityMonitor::ConnectivityMonitor;

    bool isConnected() const override;
    void start() override;
    // The backend in use, empty when none loaded (for the log).
    QString backendName() const;

private:
    bool started_ = false;
};
