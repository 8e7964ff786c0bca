#pragma once

#include "features/reports/order_report/order_report_controllers.h"
#include "screen/main_layout.h"

#include <QPointer>
#include <QWidget>

class CustomDateTimePicker;
class DropdownInput;
class ReportList;
class Router;

// The orders handed to it (a waiter's, or those that used a product): position and waiter, sum,
// time in local time, table. A tap shows the order's receipt.
class WaiterOrderList : public QWidget {
    Q_OBJECT
public:
    explicit WaiterOrderList(const QVariantMap& arguments, QWidget* parent = nullptr);
    ReportList* list() const { return list_; }

private:
    ReportList* list_;
};

// The products of a period under the department that prepares them, with a department filter.
class OrderDepartmentProduct : public MainLayout {
    Q_OBJECT
public:
    explicit OrderDepartmentProduct(QWidget* parent = nullptr);
    ~OrderDepartmentProduct() override;

    OrderDepartmentProductsController* controller() const { return controller_; }
    CustomDateTimePicker* periodBox() const { return period_; }
    DropdownInput* departmentBox() const { return department_; }

private:
    OrderDepartmentProduct(QWidget* body, QWidget* parent);
    void redraw();

    QPointer<OrderDepartmentProductsController> controller_;
    CustomDateTimePicker* period_;
    DropdownInput* department_;
    QWidget* sections_;
};

// The back arrow and heading of a page pushed over another.
QWidget* pushedPageTop(const QString& heading, QWidget* parent);

// The routes of the order reports: the order list, the report by departments, and the earnings
// and products panels as pages of their own with a period box.
void registerOrderReportPages(Router& router);
