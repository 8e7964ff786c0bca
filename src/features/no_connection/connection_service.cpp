/*
 * Turns lost-connection events into navigation to the no-connection page. Events only ever open
 * the page; closing it is left to refreshNetworkStatus, which asks the monitor directly. Both ways
 * of opening go through openPage, which checks the current route to avoid stacking the page twice.
 */
#include "features/no_connection/connection_service.h"

#include "features/loading/loading_controller.h"
#include "platform/connectivity_monitor.h"
#include "ports/navigator.h"
#include "utils/route_table.h"
#include "utils/service_locator.h"

#include <QTimer>

ConnectionService::ConnectionService(LoadingController* loading, ConnectivityMonitor* monitor, QObject* parent)
    : QObject(parent), loading_(loading), monitor_(monitor)
{
    // A monitor without a parent is adopted and dies with the service; one that has a parent keeps
    // its owner.
    if (monitor_ && !monitor_->parent()) {
        monitor_->setParent(this);
    }
}

ConnectionService::~ConnectionService()
{
    onClose();
}

void ConnectionService::onInit()
{
    // A second onInit does not subscribe twice, which would deliver each change twice.
    if (monitor_ && !subscription_) {
        subscription_ =
            connect(monitor_, &ConnectivityMonitor::connectivityChanged, this, &ConnectionService::connectivityChanged);
    }
}

void ConnectionService::onClose()
{
    disconnect(subscription_);
    // Cleared so that a later onInit can subscribe again, and so the destructor may call this
    // after an earlier close.
    subscription_ = {};
}

ConnectivityMonitor* ConnectionService::monitor() const
{
    return monitor_;
}

Navigator* ConnectionService::navigator() const
{
    return services().find<Navigator>();
}

void ConnectionService::connectivityChanged(bool connected)
{
    if (!connected) {
        openPage();
    }
}

void ConnectionService::openPage()
{
    Navigator* navigator = this->navigator();
    if (navigator && navigator->currentRoute() != routes::noConnection) {
        navigator->to(routes::noConnection);
    }
}

void ConnectionService::refreshNetworkStatus()
{
    if (loading_) {
        loading_->showLoading();
    }
    // With no monitor the machine counts as connected.
    const bool connected = !monitor_ || monitor_->isConnected();
    if (!connected) {
        // The delayed call runs from the event loop, after hideLoading below. If the page is
        // already open, it does nothing.
        QTimer::singleShot(kReopenDelayMs, this, &ConnectionService::openPage);
    } else if (Navigator* navigator = this->navigator();
               navigator && navigator->currentRoute() == routes::noConnection && navigator->canGoBack()) {
        // Only the no-connection page is taken away: a refresh that comes from anywhere else must
        // not close a page the user is working on.
        navigator->back();
    }
    if (loading_) {
        loading_->hideLoading();
    }
}
