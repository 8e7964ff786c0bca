#pragma once

#include "features/base/base_utils.h"
#include "features/reports/live/live_refresh.h"
#include "features/reports/order_log/log_entry.h"
#include "repository/http/http_request.h"
#include "utils/forms/date_time_range.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

// The terminals' event log over a period, refreshed every 5 seconds while its page is shown.
// Without a chosen period every fetch asks for the last two hours, so the window slides.
class OrderLogsController : public BaseUtils {
    Q_OBJECT
public:
    explicit OrderLogsController(QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    void getLogList();
    void startTimer();

    const QList<LogEntry>& entries() const { return entries_; }
    bool refusalsOnly() const { return refusalsOnly_; }
    void setRefusalsOnly(bool on);
    const std::optional<DateTimeRange>& period() const { return period_; }
    // A confirmed period: stored, fetched at once, and kept by every later tick.
    void setPeriod(const DateTimeRange& period);

    // The "from" and "to" of a fetch made at now.
    QueryItems query(const QDateTime& now) const;

    bool isRefreshing() const { return refresh_.isActive(); }

private:
    LiveRefresh refresh_;
    QList<LogEntry> entries_;
    bool refusalsOnly_ = false;
    std::optional<DateTimeRange> period_;
};
