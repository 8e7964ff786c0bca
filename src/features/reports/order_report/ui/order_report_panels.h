#pragma once

#include "repository/models/report/date_range.h"

#include <QWidget>

class OrderEarnsController;
class OrderProductsController;
class QLabel;
class ReportList;

// Earnings by waiter: cash, terminal and total of the period, and one row per waiter.
//   layout->addWidget(new OrderEarnsPanel(period));
class OrderEarnsPanel : public QWidget {
    Q_OBJECT
public:
    explicit OrderEarnsPanel(const DateRange& period, QWidget* parent = nullptr);
    // Loads another period; an answer for the one before is dropped.
    void setPeriod(const DateRange& period);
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
    explicit OrderProductPanel(const DateRange& period, QWidget* parent = nullptr);
    void setPeriod(const DateRange& period);
    OrderProductsController* controller() const { return controller_; }

private:
    OrderProductsController* controller_;
    ReportList* list_;
};
