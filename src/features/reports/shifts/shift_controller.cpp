/*
 * Loads shifts and expenses from the service and keeps the lists of shifts that the panels draw.
 * Each load takes a ticket, shows the loading sign, and uses its answer only if it succeeded and
 * its ticket is still the newest; the sign is hidden in either case. The three kinds of load count
 * tickets separately, so reloading the open shifts does not discard a pending answer for a period.
 */
#include "features/reports/shifts/shift_controller.h"

#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/reports/period/report_export.h"
#include "ports/navigator.h"
#include "repository/rest_client.h"
#include "utils/service_locator.h"

namespace {

// The argument keys and the types inside the variants must match what ShiftData reads; without a
// navigator nothing opens.
void openExpenses(const QList<Waste>& expenses, const Shifts& shift)
{
    if (auto* navigator = services().find<Navigator>()) {
        navigator->to(QString::fromLatin1(shiftDataRoute), {{QStringLiteral("expenses"), QVariant::fromValue(expenses)},
                                                             {QStringLiteral("shift"), QVariant::fromValue(shift)}});
    }
}

}  // namespace

void ShiftController::getShifts(std::optional<DateTimeRange> period)
{
    const QDateTime now = QDateTime::currentDateTime();
    const DateTimeRange asked = period.value_or(DateTimeRange{now, now});
    const int ticket = latestShifts_.take();
    if (loading) loading->showLoading();
    rest->shiftReport(report_period::query(asked, QStringLiteral("from"), QStringLiteral("to")))
        .then(this,
              [this, ticket, asked](const ResponseData<QList<Shifts>>& answer) {
                  // With tickets 1 and 2 taken, answer 1 is dropped even if it arrives first or 2
                  // fails. A failed answer leaves the earlier list in place.
                  if (!latestShifts_.isLatest(ticket) || !answer.succeeded()) return;
                  shifts_ = answer.data.value_or(QList<Shifts>{});
                  // Set together with the list, so an export is named after the period of its rows
                  // and not after one still loading.
                  shownPeriod_ = asked;
                  update();
              })
        .finally([this] {
            if (loading) loading->hideLoading();
        });
}

void ShiftController::getCurrentShifts()
{
    const int ticket = latestCurrent_.take();
    if (loading) loading->showLoading();
    rest->openShiftReport()
        .then(this,
              [this, ticket](const ResponseData<QList<Shifts>>& answer) {
                  if (!latestCurrent_.isLatest(ticket) || !answer.succeeded()) return;
                  currentShifts_ = answer.data.value_or(QList<Shifts>{});
                  update();
              })
        .finally([this] {
            if (loading) loading->hideLoading();
        });
}

void ShiftController::routeToDetail(const Shifts& shift)
{
    const std::optional<QueryItems> query = wasteQuery(shift);
    if (!query) {
        // A user without a branch has no till to pay expenses from: nothing to ask.
        openExpenses({}, shift);
        return;
    }
    const int ticket = latestDetail_.take();
    if (loading) loading->showLoading();
    rest->waste(*query)
        .then(this,
              [this, ticket, shift](const ResponseData<QList<Waste>>& answer) {
                  if (!latestDetail_.isLatest(ticket) || !answer.succeeded()) return;
                  openExpenses(expensesOfShift(answer.data.value_or(QList<Waste>{}), shift), shift);
              })
        .finally([this] {
            if (loading) loading->hideLoading();
        });
}

// Before the first successful load the list is empty and the period is the last day, so the sheet
// holds its headings alone.
void ShiftController::exportExcel(std::function<void(const QString&)> done, const QString& path)
{
    exportReport(this, QStringLiteral("shifts"), shownPeriod_, shiftsSheet(shifts_, globals().lang), std::move(done), path);
}
