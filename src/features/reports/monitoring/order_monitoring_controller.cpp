/*
 * Loads the tables and the open orders and turns them into the panel's text lines. onInit() asks
 * for both and starts the timer, which from then on fetches only the orders. The two answers may
 * land in either order, each calling update() so that the view can redraw with whatever has
 * arrived.
 */
#include "features/reports/monitoring/order_monitoring_controller.h"

#include "config/globals.h"
#include "repository/rest_client.h"
#include "utils/formats.h"

#include <QDebug>

OrderMonitoringController::OrderMonitoringController(QObject* parent)
    : BaseUtils(parent), refresh_([this] { getOrderList(); }, this)
{}

void OrderMonitoringController::onInit()
{
    getTableList();
    getOrderList();
    refresh_.start();
}

void OrderMonitoringController::onClose()
{
    refresh_.stop();
}

void OrderMonitoringController::getTableList()
{
    rest->tableList().then(
        this,
        [this](const ResponseData<QList<Tables>>& response) {
            if (response.success != true || !response.data) {
                qWarning() << "monitoring: tables not loaded";
                return;
            }
            tables_ = *response.data;
            globals().tableList = tables_;
            update();
        },
        [] { qWarning() << "monitoring: tables not loaded"; });
}

void OrderMonitoringController::getOrderList()
{
    // Taken before the request goes out, so a later call makes this answer stale.
    const quint64 ticket = refresh_.begin();
    rest->orderList()
        .then(this,
              [this, ticket](const ResponseData<QList<Orders>>& response) {
                  // A superseded or failed answer leaves the last good orders on show instead of
                  // clearing them.
                  if (!refresh_.isCurrent(ticket) || response.success != true || !response.data) {
                      return;
                  }
                  orders_ = *response.data;
                  update();
              })
        .finally([this] { refresh_.end(); });
}

OrderMonitoringController::Line OrderMonitoringController::line(int index) const
{
    const Orders& order = orders_.at(index);
    // Stays "0" when no table has the order's id, as before the tables have arrived.
    QString table = QStringLiteral("0");
    for (const Tables& candidate : tables_) {
        if (candidate.id == order.tableId) {
            // A table with no name in the current language falls back to its nameRu.
            table = candidate.getProp(QStringLiteral("name_") + globals().lang).value_or(candidate.nameRu);
            break;
        }
    }
    // The services send UTC; the panel shows local time as the log does.
    return {QStringLiteral("%1.  %2").arg(index + 1).arg(order.user.firstName),
            formats::formattedNumber(order.price.sum),
            formats::dateDotTimeFormat(order.createdAt.value_or(QString()), true), table};
}
