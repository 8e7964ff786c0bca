#pragma once

#include "features/reports/order_report/order_report_controllers.h"
#include "utils/forms/date_time_range.h"

#include <QWidget>

class QLabel;
class ReportList;

// The report panels load nothing by themselves: whoever shows one (the dashboard, or a page with a
// period box) calls reload with the period.
//
// Earnings by waiter: cash, terminal and total of the period, and one row per waiter with their
// share beside a bar of their part of the total.
class OrderEarnsPanel : public QWidget {
    Q_OBJECT
public:
    explicit OrderEarnsPanel(QWidget* parent = nullptr);
    // Loads the period; an answer for one asked before is dropped.
    void reload(const DateTimeRange& period);
    OrderEarnsController* controller() const { return controller_; }

private:
    void redraw();

    OrderEarnsController* controller_;
    QLabel* cash_;
    QLabel* terminal_;
    QLabel* total_;
    ReportList* list_;
};

// The products sold in the period; a tap opens the orders that used the product.
class OrderProductPanel : public QWidget {
    Q_OBJECT
public:
    explicit OrderProductPanel(QWidget* parent = nullptr);
    void reload(const DateTimeRange& period);
    OrderProductsController* controller() const { return controller_; }

private:
    OrderProductsController* controller_;
    ReportList* list_;
};
