#pragma once

#include <QDateTime>
#include <QMetaType>

// A period from start to end, as the date-time range box and its picker keep it.
struct DateTimeRange {
    QDateTime start;
    QDateTime end;

    bool operator==(const DateTimeRange&) const = default;
};

Q_DECLARE_METATYPE(DateTimeRange)
