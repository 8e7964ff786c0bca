#pragma once

#include "repository/models/report/date_range.h"

#include <QWidget>

class ShiftController;
class QVBoxLayout;

// The shifts open now, one card each with the money they hold so far.
//   layout->addWidget(new CurrentShiftPanel);
class CurrentShiftPanel : public QWidget {
    Q_OBJECT
public:
    explicit CurrentShiftPanel(QWidget* parent = nullptr);
    // Asks again for the shifts open now.
    void refresh();
    ShiftController* controller() const { return controller_; }

private:
    ShiftController* controller_;
    QVBoxLayout* cards_;
};

// The shifts of a period, one card each with their closed figures.
//   layout->addWidget(new ShiftPanel(period));
class ShiftPanel : public QWidget {
    Q_OBJECT
public:
    explicit ShiftPanel(const DateRange& period, QWidget* parent = nullptr);
    void setPeriod(const DateRange& period);
    ShiftController* controller() const { return controller_; }

private:
    ShiftController* controller_;
    QVBoxLayout* cards_;
};

// The expenses handed to it: position, comment, amount.
class ShiftData : public QWidget {
    Q_OBJECT
public:
    explicit ShiftData(const QVariantMap& arguments, QWidget* parent = nullptr);
};

class Router;
// The expenses page, and the shifts as a page of their own ("/shifts").
void registerShiftPages(Router& router);
