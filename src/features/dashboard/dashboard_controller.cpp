/*
 * Holds the dashboard's period and a table of reload callbacks by slot. A new period, or the page
 * becoming ready, runs the callbacks in a fixed order, leaving out panels whose context has died
 * or whose slot the current role may not see.
 */
#include "features/dashboard/dashboard_controller.h"

#include "config/globals.h"

#include <array>

namespace {
// The order the reloads start in, each without waiting for the one before.
constexpr std::array reloadOrder{DashboardSlot::products, DashboardSlot::shifts, DashboardSlot::currentShifts,
                                 DashboardSlot::earnings, DashboardSlot::charts};
}  // namespace

// The first period reaches from five days ago to the moment of construction.
DashboardController::DashboardController(QObject* parent)
    : BaseUtils(parent), period_{QDateTime::currentDateTime().addDays(-5), QDateTime::currentDateTime()}
{}

void DashboardController::onReady()
{
    applyChange();
}

void DashboardController::setPeriod(const DateTimeRange& period)
{
    // Stored before the reloads start, since applyChange passes period_ on to each panel.
    period_ = period;
    applyChange();
}

void DashboardController::applyChange()
{
    for (DashboardSlot slot : reloadOrder) {
        const auto found = panels_.find(slot);
        // The context is tested first because a callback may use the object it stands for; a panel
        // that is gone is skipped, not removed.
        if (found != panels_.end() && found->second.context && isShown(slot, currentRole())) {
            found->second.reload(period_);
        }
    }
}

void DashboardController::setReload(DashboardSlot slot, const QObject* context, Reload reload)
{
    // A second registration for a slot replaces the first, so a rebuilt panel takes over.
    panels_[slot] = Panel{context, std::move(reload)};
}

const QObject* DashboardController::reloadContext(DashboardSlot slot) const
{
    const auto found = panels_.find(slot);
    return found == panels_.end() ? nullptr : found->second.context.data();
}

bool DashboardController::isShown(DashboardSlot slot, const QString& roleName)
{
    switch (slot) {
    case DashboardSlot::monitoring:
    case DashboardSlot::currentShifts:
        return true;
    case DashboardSlot::earnings:
    case DashboardSlot::products:
    case DashboardSlot::shifts:
    case DashboardSlot::charts:
        return roleName == QLatin1String("administrator") || roleName == QLatin1String("owner");
    }
    return false;
}

QString DashboardController::currentRole()
{
    const auto& user = globals().currentUser;
    // Without a user or a role the name is empty, which isShown accepts only for monitoring and
    // current shifts.
    return user && user->role ? user->role->name : QString();
}
