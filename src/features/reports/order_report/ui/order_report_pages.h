#pragma once

#include "repository/models/report/date_range.h"

#include <QWidget>

class OrderDepartmentProductsController;
class QVBoxLayout;
class Router;

// The orders handed to it (a waiter's, or those that used a product): position and waiter, sum,
// time in local time, table.
class WaiterOrderList : public QWidget {
    Q_OBJECT
public:
    explicit WaiterOrderList(const QVariantMap& arguments, QWidget* parent = nullptr);
};

// The products of a period under the department that prepares them, with a department filter.
class OrderDepartmentProduct : public QWidget {
    Q_OBJECT
public:
    explicit OrderDepartmentProduct(QWidget* parent = nullptr);

private:
    void redraw();

    OrderDepartmentProductsController* controller_;
    QWidget* sections_;
};

// The routes of the order reports: the order list, the report by departments, and the earnings
// and products panels as pages of their own with a period box.
void registerOrderReportPages(Router& router);
