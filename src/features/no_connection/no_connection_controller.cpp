/*
 * Passes the page's refresh request to the connection service, and does nothing once that service
 * is gone.
 */
#include "features/no_connection/no_connection_controller.h"

#include "features/no_connection/connection_service.h"

NoConnectionController::NoConnectionController(ConnectionService* service, QObject* parent)
    : BaseUtils(parent), service_(service)
{}

void NoConnectionController::refreshNetworkStatus()
{
    if (service_) {
        service_->refreshNetworkStatus();
    }
}
