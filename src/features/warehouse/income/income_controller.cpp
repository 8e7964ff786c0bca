/*
 * Passes row changes to the draft, then recomputes through the virtual calculate(), so a derived
 * page can replace the sum.
 */
#include "features/warehouse/income/income_controller.h"

#include "ports/navigator.h"
#include "utils/service_locator.h"

IncomeController::IncomeController(QString draftKey, QList<PendingIncomeRow>* sharedRows, QObject* parent)
    : BaseUtils(parent), draft_(std::move(draftKey), sharedRows)
{}

void IncomeController::addProducts(const PendingIncomeRow& row)
{
    draft_.add(row);
    calculate();
}

void IncomeController::removeProducts(int index)
{
    draft_.removeAt(index);
    calculate();
}

void IncomeController::calculate()
{
    total_ = draft_.total();
    update();
}

void IncomeController::sent(const QString& route)
{
    // The rows are dropped before the page is left, so a sent income is not offered again.
    draft_.clear();
    update();
    if (auto* navigator = services().find<Navigator>()) {
        navigator->off(route);
    }
}
