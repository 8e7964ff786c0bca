/*
 * Builds the dashboard's boxes once, for the slots that have a maker and are allowed to the
 * current role, and then positions them by hand on each show and resize. The controller is created
 * first because both the period picker and the panel makers need it. Reloading starts only after
 * the first show, when the panels have already registered their callbacks.
 */
#include "features/dashboard/ui/dashboard.h"

#include "components/input/custom_date_time_picker.h"
#include "features/dashboard/ui/dashboard_panels.h"
#include "utils/service_locator.h"

#include <QFrame>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {
// Used both for building and for placing, so the boxes flow in this order; a slot without a box
// leaves no gap.
constexpr std::array layoutOrder{DashboardSlot::monitoring, DashboardSlot::currentShifts, DashboardSlot::earnings,
                                 DashboardSlot::products,   DashboardSlot::shifts,        DashboardSlot::charts};
constexpr int gap = 12;
constexpr int margin = 24;
}  // namespace

Dashboard::Dashboard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboard"));
    // Registered with this widget as its scope, which the destructor removes again.
    controller_ = services().put(std::make_unique<DashboardController>(), false, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(gap);
    period_ = new CustomDateTimePicker(controller_->period());
    period_->setObjectName(QStringLiteral("dashboardPeriod"));
    column->addWidget(period_);
    connect(period_, &CustomDateTimePicker::picked, controller_.data(), &DashboardController::setPeriod);

    panels_ = new QWidget;
    panels_->setObjectName(QStringLiteral("dashboardPanels"));
    column->addWidget(panels_);
    column->addStretch();

    const QString role = DashboardController::currentRole();
    for (DashboardSlot slot : layoutOrder) {
        const DashboardPanelMaker* make = dashboardPanel(slot);
        if (!make || !DashboardController::isShown(slot, role)) {
            continue;
        }
        QWidget* panel = (*make)(*controller_);
        // A maker may decline by returning null; no box is made then, and box() gives nullptr for
        // the slot.
        if (!panel) {
            continue;
        }
        auto* box = new QFrame(panels_);
        box->setObjectName(QStringLiteral("dashboardPanel"));
        box->setFrameShape(QFrame::Box);
        // The selector names the box's object name, so the border does not spread to the widgets
        // inside it.
        box->setStyleSheet(QStringLiteral("#dashboardPanel { border: 1px solid #B2C0CD; border-radius: 8px; }"));
        auto* inside = new QVBoxLayout(box);
        // One pixel on each side keeps the panel from covering the border.
        inside->setContentsMargins(1, 1, 1, 1);
        inside->addWidget(panel);
        box->setFixedHeight(panelHeight);
        boxes_[slot] = box;
    }
}

Dashboard::~Dashboard()
{
    services().removeScope(this);
}

QFrame* Dashboard::box(DashboardSlot slot) const
{
    const auto found = boxes_.find(slot);
    return found == boxes_.end() ? nullptr : found->second;
}

// In a window 1000 wide with a room of 952, monitoring gets 300 and current shifts 620, which with
// the gap make 932 and share a row. Earnings and products get max(400, 470) = 470 each, and 470 +
// 12 + 470 fills the room exactly.
int Dashboard::widthOf(DashboardSlot slot, int window, int room) const
{
    switch (slot) {
    case DashboardSlot::monitoring:
        return window * 30 / 100;
    case DashboardSlot::currentShifts:
        return window * 70 / 100 - 80;
    case DashboardSlot::charts:
        return room;
    default:
        // At least 40 % of the window; two side by side share what room there is.
        return std::max(window * 40 / 100, (room - gap) / 2);
    }
}

void Dashboard::place()
{
    const int window = this->window() ? this->window()->width() : width();
    const int room = std::max(0, width() - 2 * margin);
    int x = 0;
    int y = 0;
    for (DashboardSlot slot : layoutOrder) {
        QFrame* frame = box(slot);
        if (!frame) {
            continue;
        }
        // Capped so that a box never sticks out when the dashboard is much narrower than its
        // window.
        const int w = std::min(room, widthOf(slot, window, room));
        // The test for x > 0 keeps the first box of a row from wrapping, which would leave an
        // empty row.
        if (x > 0 && x + w > room) {
            x = 0;
            y += panelHeight + gap;
        }
        frame->setGeometry(x, y, w, panelHeight);
        x += w + gap;
    }
    // The boxes are in no layout, so the height has to be set here. y is the top of the last row:
    // two rows give 512 + 500 = 1012.
    panels_->setFixedHeight(boxes_.empty() ? 0 : y + panelHeight);
}

void Dashboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void Dashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    place();
    // onReady: once the first frame is on screen.
    if (!readySent_) {
        // Later shows only place the boxes again and do not repeat the first load.
        readySent_ = true;
        // A zero timer waits for the event loop, so showEvent returns before the reloads begin.
        QTimer::singleShot(0, controller_.data(), [controller = controller_] {
            if (controller) {
                controller->onReady();
            }
        });
    }
}
