#pragma once

#include "features/reports/shifts/shift_controller.h"
#include "utils/forms/date_time_range.h"

#include <QWidget>

class QVBoxLayout;

// The shifts open now, one card each with the money they hold so far. Loads when told to (the
// period does not matter to it).
class CurrentShiftPanel : public QWidget {
    Q_OBJECT
public:
    explicit CurrentShiftPanel(QWidget* parent = nullptr);
    // Asks again for the shifts open now.
    void reload(const DateTimeRange& period = {});
    ShiftController* controller() const { return controller_; }

private:
    ShiftController* controller_;
    QVBoxLayout* cards_;
};

// The shifts of a period, one card each with their closed figures.
class ShiftPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShiftPanel(QWidget* parent = nullptr);
    void reload(const DateTimeRange& period);
    ShiftController* controller() const { return controller_; }

private:
    ShiftController* controller_;
    QVBoxLayout* cards_;
};

// The expenses handed to it: position, comment, amount; exported under the shift's period.
class ShiftData : public QWidget {
    Q_OBJECT
public:
    explicit ShiftData(const QVariantMap& arguments, QWidget* parent = nullptr);
};

class Router;
// The expenses page, and the shifts as a page of their own ("/shifts").
void registerShiftPages(Router& router);
