/*
 * Follows the system's network state through Qt's process-wide QNetworkInformation instance.
 * start() loads a backend and forwards its changes as connectivityChanged, while isConnected() and
 * backendName() ask the same instance afresh on each call and keep no copy.
 */
#include "platform/connectivity_monitor.h"

#include <QDebug>
#include <QNetworkInformation>

namespace {

QNetworkInformation* loadedInformation()
{
    // An instance loaded elsewhere in the program is reused; the named backends are tried only
    // when the default one fails.
    if (QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend()) {
        return QNetworkInformation::instance();
    }
    const QStringList backends = QNetworkInformation::availableBackends();
    for (const QString& backend : backends) {
        if (QNetworkInformation::loadBackendByName(backend)) {
            return QNetworkInformation::instance();
        }
    }
    return nullptr;
}

bool connectedIn(QNetworkInformation::Reachability reachability)
{
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

}  // namespace

void SystemConnectivityMonitor::start()
{
    if (started_) {
        return;
    }
    // Set before loading, so a second call neither retries a failed load nor connects the signal
    // twice.
    started_ = true;
    QNetworkInformation* information = loadedInformation();
    if (!information) {
        qInfo() << "no network information backend: the connection is taken as present";
        return;
    }
    // Only later changes are announced, so the state at start must be read with isConnected(). A
    // move between two connected states, such as Local to Online, emits true again.
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) { emit connectivityChanged(connectedIn(reachability)); });
}

bool SystemConnectivityMonitor::isConnected() const
{
    const QNetworkInformation* information = QNetworkInformation::instance();
    return !information || connectedIn(information->reachability());
}

QString SystemConnectivityMonitor::backendName() const
{
    const QNetworkInformation* information = QNetworkInformation::instance();
    return information ? information->backendName() : QString();
}
