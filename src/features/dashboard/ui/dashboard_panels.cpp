/*
 * Keeps one maker per slot in a function-local static map, which exists as soon as any caller
 * needs it. Setting a slot again replaces its maker.
 */
#include "features/dashboard/ui/dashboard_panels.h"

#include <map>

namespace {
std::map<DashboardSlot, DashboardPanelMaker>& makers()
{
    static std::map<DashboardSlot, DashboardPanelMaker> all;
    return all;
}
}  // namespace

void setDashboardPanel(DashboardSlot slot, DashboardPanelMaker make)
{
    makers()[slot] = std::move(make);
}

const DashboardPanelMaker* dashboardPanel(DashboardSlot slot)
{
    const auto found = makers().find(slot);
    return found == makers().end() ? nullptr : &found->second;
}
