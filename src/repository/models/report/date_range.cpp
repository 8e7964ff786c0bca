/*
 * Turns a period into JSON; an invalid date-time becomes an empty text.
 */
#include "repository/models/report/date_range.h"

QJsonObject DateRange::toJson() const
{
    return QJsonObject{{QStringLiteral("start"), start.toString(Qt::ISODate)},
                       {QStringLiteral("end"), end.toString(Qt::ISODate)}};
}
