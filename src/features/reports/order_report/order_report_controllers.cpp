#include "features/reports/order_report/order_report_controllers.h"

#include "config/globals.h"
#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "ports/navigator.h"
#include "repository/rest_client.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

namespace {

void openOrderList(const QList<Orders>& orders)
{
    if (auto* navigator = services().find<Navigator>()) {
        navigator->to(QString::fromLatin1(waiterOrderListRoute),
                      {{QStringLiteral("orders"), QVariant::fromValue(orders)}});
    }
}

QueryItems orderQuery(const DateRange& period)
{
    return report_period::query(period, QStringLiteral("start"), QStringLiteral("end"));
}

}  // namespace

void OrderEarnsController::getOrder(std::optional<DateRange> period)
{
    const QDateTime now = QDateTime::currentDateTime();
    const int ticket = latest_.take();
    if (loading) loading->showLoading();
    rest->orderReport(orderQuery(period.value_or(DateRange{now, now})))
        .then(this, [this, ticket](const ResponseData<QList<Orders>>& answer) {
            if (loading) loading->hideLoading();
            if (!latest_.isLatest(ticket) || !answer.succeeded()) return;
            orders_ = answer.data.value_or(QList<Orders>{});
            generateUserDataView();
        });
}

void OrderEarnsController::generateUserDataView()
{
    summary_ = summarizeEarnings(orders_, globals().percent, globals().waiterPercent);
    rows_.clear();
    for (const WaiterEarnings& waiter : summary_.waiters) {
        rows_.append(waiterRow(waiter));
    }
    update();
}

QString OrderEarnsController::percentHeading() const
{
    return waiterPercentHeading(globals().waiterPercent);
}

void OrderEarnsController::routeToWaiterList(const QString& userId)
{
    openOrderList(ordersOfUser(orders_, userId));
}

void OrderProductsController::getOrder(std::optional<DateRange> period)
{
    if (period) period_ = *period;
    const int ticket = latest_.take();
    if (loading) loading->showLoading();
    rest->orderProductReport(orderQuery(period_))
        .then(this, [this, ticket](const ResponseData<QList<OrderProducts>>& answer) {
            if (loading) loading->hideLoading();
            if (!latest_.isLatest(ticket) || !answer.succeeded()) return;
            lines_ = productLines(answer.data.value_or(QList<OrderProducts>{}));
            update();
        });
}

void OrderProductsController::getOrderList(int productId)
{
    // A second tap before the first list came opens only the newest product's orders.
    const int ticket = latestOrders_.take();
    if (loading) loading->showLoading();
    rest->productUsedOrders(orderQuery(period_), productId)
        .then(this, [this, ticket](const ResponseData<QList<Orders>>& answer) {
            if (loading) loading->hideLoading();
            if (!latestOrders_.isLatest(ticket) || !answer.succeeded()) return;
            openOrderList(answer.data.value_or(QList<Orders>{}));
        });
}

void OrderDepartmentProductsController::onInit()
{
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr(QStringLiteral("orders by departments")));
    }
    loadDepartmentList();
    getOrder();
}

void OrderDepartmentProductsController::loadDepartmentList()
{
    rest->departmentList().then(this, [this](const ResponseData<QList<Department>>& answer) {
        if (!answer.succeeded()) return;
        departments_ = answer.data.value_or(QList<Department>{});
        update();
    });
}

void OrderDepartmentProductsController::setPeriod(const DateRange& period)
{
    period_ = period;
    getOrder();
}

void OrderDepartmentProductsController::getOrder()
{
    const int ticket = latest_.take();
    if (loading) loading->showLoading();
    rest->orderProductReport(orderQuery(period_))
        .then(this, [this, ticket](const ResponseData<QList<OrderProducts>>& answer) {
            if (loading) loading->hideLoading();
            if (!latest_.isLatest(ticket) || !answer.succeeded()) return;
            lines_ = answer.data.value_or(QList<OrderProducts>{});
            // A new period shows every department again, and the page's dropdown follows.
            chosen_.reset();
            update();
        });
}

void OrderDepartmentProductsController::chooseDepartment(std::optional<int> departmentId)
{
    chosen_ = departmentId;
    update();
}

QList<DepartmentSection> OrderDepartmentProductsController::sections() const
{
    return departmentSections(departments_, lines_, chosen_, globals().lang);
}
