#pragma once

#include "features/base/base_utils.h"
#include "utils/forms/date_time_range.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

// The places of the home page's panels, in the order they are laid out.
enum class DashboardSlot { monitoring, currentShifts, earnings, products, shifts, charts };

// The dashboard owns the period of the period-bound panels and tells them when to reload. A
// panel that reloads hands its reload over once built (setReload); the monitoring panel
// refreshes by itself and hands none.
class DashboardController : public BaseUtils {
    Q_OBJECT
public:
    using Reload = std::function<void(const DateTimeRange& period)>;

    explicit DashboardController(QObject* parent = nullptr);

    void onReady() override;

    const DateTimeRange& period() const { return period_; }
    void setPeriod(const DateTimeRange& period);
    // Reloads the shown period-bound panels with the current period.
    void applyChange();

    // The panel in the slot reloads through reload for as long as context lives.
    void setReload(DashboardSlot slot, const QObject* context, Reload reload);

    // What the slot's panel reloads for (its controller), while it lives: a panel made after it
    // may show the same figures without asking the server again.
    const QObject* reloadContext(DashboardSlot slot) const;

    // Whether a user of the role sees the panel of the slot.
    static bool isShown(DashboardSlot slot, const QString& roleName);
    // The role of the signed-in user.
    static QString currentRole();

private:
    struct Panel {
        QPointer<const QObject> context;
        Reload reload;
    };

    DateTimeRange period_;
    std::map<DashboardSlot, Panel> panels_;
};
