#pragma once

#include "features/base/base_utils.h"

#include <QPointer>

class ConnectionService;

// The no-connection page's controller: the page's button asks the connection service again.
class NoConnectionController : public BaseUtils {
    Q_OBJECT
public:
    explicit NoConnectionController(ConnectionService* service, QObject* parent = nullptr);

    void refreshNetworkStatus();

private:
    QPointer<ConnectionService> service_;
};
