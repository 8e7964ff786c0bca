#pragma once

#include "features/base/base_utils.h"
#include "features/reports/order_report/order_figures.h"
#include "features/reports/period/report_period.h"

#include <functional>
#include <optional>

// The route of the order list page; its argument "orders" is a QList<Orders>.
inline constexpr const char* waiterOrderListRoute = "/waiter-orders";

// Earnings by waiter over a period.
class OrderEarnsController : public BaseUtils {
    Q_OBJECT
public:
    // Follows the home page's settings: the shares are worked out again when they arrive.
    explicit OrderEarnsController(QObject* parent = nullptr);

    // Loads the period's orders; without a period both ends are now. The answer of a load
    // that a newer one superseded is dropped.
    void getOrder(std::optional<DateTimeRange> period = {});
    // Rebuilds the totals and the waiter rows from the orders held.
    void generateUserDataView();
    // Opens the order list with that waiter's orders of the period.
    void routeToWaiterList(const QString& userId);
    // The table as a spreadsheet named after the period shown; done gets the file or "".
    void exportExcel(std::function<void(const QString&)> done = {}, const QString& path = {});

    const EarningsSummary& summary() const { return summary_; }
    const QList<QStringList>& rows() const { return rows_; }
    QString percentHeading() const;
    const QList<Orders>& orders() const { return orders_; }
    // The period whose orders are held.
    const DateTimeRange& shownPeriod() const { return shownPeriod_; }

private:
    QList<Orders> orders_;
    EarningsSummary summary_;
    QList<QStringList> rows_;
    DateTimeRange shownPeriod_ = report_period::lastDay();
    LatestAnswer latest_;
};

// The products sold in a period, and the orders that used one.
class OrderProductsController : public BaseUtils {
    Q_OBJECT
public:
    using BaseUtils::BaseUtils;

    // Stores the period when one is given and loads the lines of the stored one.
    void getOrder(std::optional<DateTimeRange> period = {});
    // Loads the orders of the period that contain the product and opens the order list.
    void getOrderList(int productId);
    void exportExcel(std::function<void(const QString&)> done = {}, const QString& path = {});

    const QList<ProductLine>& lines() const { return lines_; }
    const DateTimeRange& period() const { return period_; }

private:
    DateTimeRange period_ = report_period::lastDay();
    DateTimeRange shownPeriod_ = period_;
    QList<ProductLine> lines_;
    LatestAnswer latest_;
    LatestAnswer latestOrders_;
};

// The products of a period grouped by the department that prepares them.
class OrderDepartmentProductsController : public BaseUtils {
    Q_OBJECT
public:
    using BaseUtils::BaseUtils;

    void onInit() override;
    void loadDepartmentList();
    void getOrder();
    // Stores the period and loads it.
    void setPeriod(const DateTimeRange& period);
    // None shows every department's lines.
    void chooseDepartment(std::optional<int> departmentId);
    // The sections as shown (the chosen department only, when one is chosen).
    void exportExcel(std::function<void(const QString&)> done = {}, const QString& path = {});

    const QList<Department>& departments() const { return departments_; }
    std::optional<int> chosen() const { return chosen_; }
    const DateTimeRange& period() const { return period_; }
    QList<DepartmentSection> sections() const;

private:
    DateTimeRange period_ = report_period::lastDay();
    DateTimeRange shownPeriod_ = period_;
    QList<Department> departments_;
    QList<OrderProducts> lines_;
    std::optional<int> chosen_;
    LatestAnswer latest_;
};
