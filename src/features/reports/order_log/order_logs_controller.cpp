/*
 * Fetches the event log for a time window and keeps the last good list for its page. Opening the
 * page, a refresh tick and choosing a period all lead to getLogList, and an accepted reply
 * replaces the entries and calls update().
 */
#include "features/reports/order_log/order_logs_controller.h"

#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"
#include "utils/formats.h"

OrderLogsController::OrderLogsController(QObject* parent) : BaseUtils(parent), refresh_([this] { getLogList(); }, this)
{}

void OrderLogsController::onInit()
{
    getLogList();
    startTimer();
}

void OrderLogsController::onClose()
{
    refresh_.stop();
}

void OrderLogsController::startTimer()
{
    refresh_.start();
}

QueryItems OrderLogsController::query(const QDateTime& now) const
{
    const QString pattern = QString::fromLatin1(formats::dashTimePattern);
    // With no chosen period, a fetch at 14:00 asks for 12:00 to 14:00; a chosen one is sent
    // unchanged.
    const QDateTime from = period_ ? period_->start : now.addSecs(-2 * 3600);
    const QDateTime to = period_ ? period_->end : now;
    return {{QStringLiteral("from"), from.toString(pattern)}, {QStringLiteral("to"), to.toString(pattern)}};
}

void OrderLogsController::getLogList()
{
    const quint64 ticket = refresh_.begin();
    rest->logs(query(QDateTime::currentDateTime()))
        .then(this,
              [this, ticket](const ResponseData<QJsonValue>& response) {
                  // An outdated or failed reply leaves the previous entries in place.
                  if (!refresh_.isCurrent(ticket) || response.success != true || !response.data) {
                      return;
                  }
                  entries_ = LogEntry::readList(*response.data);
                  update();
              })
        .finally([this] { refresh_.end(); });
}

void OrderLogsController::setRefusalsOnly(bool on)
{
    loading->showLoading();
    // No fetch is needed: the model reads this flag when it builds a block.
    refusalsOnly_ = on;
    update();
    loading->hideLoading();
}

void OrderLogsController::setPeriod(const DateTimeRange& period)
{
    period_ = period;
    getLogList();
}
