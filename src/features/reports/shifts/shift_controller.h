#pragma once

#include "features/base/base_utils.h"
#include "features/reports/period/report_period.h"
#include "features/reports/shifts/shift_figures.h"

#include <functional>
#include <optional>

// The route of the expenses page; its arguments are "expenses" (a QList<Waste>) and "shift" (the
// Shifts they belong to).
inline constexpr const char* shiftDataRoute = "/shift-data";

// The shifts of a period, the shifts open now, and a shift's expenses.
class ShiftController : public BaseUtils {
    Q_OBJECT
public:
    using BaseUtils::BaseUtils;

    // Without a period both ends are now.
    void getShifts(std::optional<DateTimeRange> period = {});
    void getCurrentShifts();
    // Asks for the shift's expenses and opens the expenses page with its user's ones.
    void routeToDetail(const Shifts& shift);
    // The shifts of the period shown, as a spreadsheet named after it.
    void exportExcel(std::function<void(const QString&)> done = {}, const QString& path = {});

    const QList<Shifts>& shifts() const { return shifts_; }
    const QList<Shifts>& currentShifts() const { return currentShifts_; }

private:
    QList<Shifts> shifts_;
    QList<Shifts> currentShifts_;
    DateTimeRange shownPeriod_ = report_period::lastDay();
    LatestAnswer latestShifts_;
    LatestAnswer latestCurrent_;
    LatestAnswer latestDetail_;
};
