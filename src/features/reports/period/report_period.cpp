/*
 * Builds default report periods and turns a period into query parameters, a file name tag or a
 * sheet name. Each text form converts both ends to local time first, so a period held in UTC shows
 * the user's days.
 */
#include "features/reports/period/report_period.h"

#include "utils/formats.h"

namespace report_period {

DateTimeRange lastDay(const QDateTime& now)
{
    // Counts 24 elapsed hours back from now, not from midnight, so the period usually touches two
    // calendar days.
    return DateTimeRange{now.addSecs(-24 * 60 * 60), now};
}

QString queryTime(const QDateTime& local)
{
    return local.toLocalTime().toString(QString::fromLatin1(formats::dashTimePattern));
}

QueryItems query(const DateTimeRange& period, const QString& startKey, const QString& endKey)
{
    return {{startKey, queryTime(period.start)}, {endKey, queryTime(period.end)}};
}

QString fileTag(const DateTimeRange& period)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    // The time of day is dropped, so two periods that start and end on the same days share a tag.
    return period.start.toLocalTime().toString(pattern) + QLatin1Char('_') + period.end.toLocalTime().toString(pattern);
}

QString sheetName(const DateTimeRange& period)
{
    const QString pattern = QStringLiteral("dd.MM.yyyy");
    return period.start.toLocalTime().toString(pattern) + QLatin1Char('-') + period.end.toLocalTime().toString(pattern);
}

}  // namespace report_period
