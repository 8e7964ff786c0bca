#pragma once

#include "features/dashboard/dashboard_controller.h"

#include <functional>

class QWidget;

// The makers of the home page's panels, one per slot. A slot without a maker shows nothing. A
// panel bound to the period hands its reload to the dashboard when it is made:
//
//   setDashboardPanel(DashboardSlot::earnings, [](DashboardController& dashboard) {
//       auto* panel = new OrderEarns;
//       dashboard.setReload(DashboardSlot::earnings, panel->controller(),
//                           [c = panel->controller()](const DateTimeRange& p) { c->getOrder(p); });
//       return panel;
//   });
//
// or, for a panel with controller() and reload(period), in one line:
//
//   setDashboardPanel(DashboardSlot::earnings, reloadingPanel<OrderEarnsPanel>(DashboardSlot::earnings));
using DashboardPanelMaker = std::function<QWidget*(DashboardController& dashboard)>;

void setDashboardPanel(DashboardSlot slot, DashboardPanelMaker make);
const DashboardPanelMaker* dashboardPanel(DashboardSlot slot);

// A maker of Panel that the dashboard reloads through Panel::reload for as long as the panel's
// controller lives; the controller is what reloadContext(slot) gives the panels made after it.
template <class Panel> DashboardPanelMaker reloadingPanel(DashboardSlot slot)
{
    return [slot](DashboardController& dashboard) -> QWidget* {
        auto* panel = new Panel;
        dashboard.setReload(slot, panel->controller(), [panel](const DateTimeRange& period) { panel->reload(period); });
        return panel;
    };
}
