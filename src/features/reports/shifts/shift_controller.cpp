#include "features/reports/shifts/shift_controller.h"

#include "features/loading/loading_controller.h"
#include "ports/navigator.h"
#include "repository/rest_client.h"
#include "utils/service_locator.h"

namespace {

void openExpenses(const QList<Waste>& expenses)
{
    if (auto* navigator = services().find<Navigator>()) {
        navigator->to(QString::fromLatin1(shiftDataRoute), {{QStringLiteral("expenses"), QVariant::fromValue(expenses)}});
    }
}

}  // namespace

void ShiftController::getShifts(std::optional<DateRange> period)
{
    const QDateTime now = QDateTime::currentDateTime();
    const int ticket = latestShifts_.take();
    if (loading) loading->showLoading();
    rest->shiftReport(report_period::query(period.value_or(DateRange{now, now}), QStringLiteral("from"), QStringLiteral("to")))
        .then(this, [this, ticket](const ResponseData<QList<Shifts>>& answer) {
            if (loading) loading->hideLoading();
            if (!latestShifts_.isLatest(ticket) || !answer.succeeded()) return;
            shifts_ = answer.data.value_or(QList<Shifts>{});
            update();
        });
}

void ShiftController::getCurrentShifts()
{
    const int ticket = latestCurrent_.take();
    if (loading) loading->showLoading();
    rest->openShiftReport().then(this, [this, ticket](const ResponseData<QList<Shifts>>& answer) {
        if (loading) loading->hideLoading();
        if (!latestCurrent_.isLatest(ticket) || !answer.succeeded()) return;
        currentShifts_ = answer.data.value_or(QList<Shifts>{});
        update();
    });
}

void ShiftController::routeToDetail(const Shifts& shift)
{
    const std::optional<QueryItems> query = wasteQuery(shift);
    if (!query) {
        // A user without a branch has no till to pay expenses from.
        openExpenses({});
        return;
    }
    const int ticket = latestDetail_.take();
    if (loading) loading->showLoading();
    rest->waste(*query).then(this, [this, ticket, shift](const ResponseData<QList<Waste>>& answer) {
        if (loading) loading->hideLoading();
        if (!latestDetail_.isLatest(ticket) || !answer.succeeded()) return;
        openExpenses(expensesOfShift(answer.data.value_or(QList<Waste>{}), shift));
    });
}
