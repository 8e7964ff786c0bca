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
using DashboardPanelMaker = std::function<QWidget*(DashboardController& dashboard)>;

void setDashboardPanel(DashboardSlot slot, DashboardPanelMaker make);
const DashboardPanelMaker* dashboardPanel(DashboardSlot slot);
