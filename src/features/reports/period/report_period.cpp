#include "features/reports/period/report_period.h"

#include "utils/formats.h"

namespace report_period {

DateRange lastDay(const QDateTime& now)
{
    return DateRange{now.addSecs(-24 * 60 * 60), now};
}

QString queryTime(const QDateTime& local)
{
    return local.toLocalTime().toString(QString::fromLatin1(formats::dashTimePattern));
}

QueryItems query(const DateRange& period, const QString& startKey, const QString& endKey)
{
    return {{startKey, queryTime(period.start)}, {endKey, queryTime(period.end)}};
}

}  // namespace report_period
