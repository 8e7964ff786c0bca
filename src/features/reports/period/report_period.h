#pragma once

#include "repository/http/http_request.h"
#include "utils/forms/date_time_range.h"

#include <QDateTime>
#include <QString>

namespace report_period {

// From 24 hours before now to now: what a report shows until its dashboard hands it a period.
DateTimeRange lastDay(const QDateTime& now = QDateTime::currentDateTime());

// The period as the order service reads it: two local date-times as "yyyy-MM-dd HH:mm:ss" under
// the report's own keys ("start"/"end" for orders, "from"/"to" for shifts).
QueryItems query(const DateTimeRange& period, const QString& startKey, const QString& endKey);

// A local time as the services' query texts write it.
QString queryTime(const QDateTime& local);

// The period in an export's file name ("2024-03-01_2024-03-05") and as its sheet's name
// ("01.03.2024-05.03.2024": a sheet name may hold neither ':' nor '/').
QString fileTag(const DateTimeRange& period);
QString sheetName(const DateTimeRange& period);

}  // namespace report_period

// Several loads of one report can be in flight when the period changes or the user refreshes;
// the answers come back in the order the server sends them, not the order they were asked. Each
// load takes a ticket and only the newest ticket's answer is kept, so an older period's figures
// never replace the newer ones.
class LatestAnswer {
public:
    int take() { return ++latest_; }
    bool isLatest(int ticket) const { return ticket == latest_; }

private:
    int latest_ = 0;
};
