#pragma once

#include <QDateTime>
#include <QJsonObject>

// A period picked on a report page.
struct DateRange {
    QDateTime start;
    QDateTime end;

    // {"start", "end"} as ISO date-times.
    QJsonObject toJson() const;
};
