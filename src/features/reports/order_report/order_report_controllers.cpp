/*
 * Fetches the data for three order reports, keeps it and offers it to the pages and to the export.
 * Each fetch takes a ticket before it is sent, and the reply is accepted only if that ticket is
 * still the latest, so a slow answer for an old period cannot replace a newer one. An accepted
 * reply stores the data together with the period it was asked for, then calls update(). The
 * figures themselves come from the functions in order_figures.
 */
#include "features/reports/order_report/order_report_controllers.h"

#include "config/globals.h"
#include "features/home/home_controller.h"
#include "features/loading/loading_controller.h"
#include "features/reports/period/report_export.h"
#include "ports/navigator.h"
#include "repository/rest_client.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

namespace {

void openOrderList(const QList<Orders>& orders)
{
    // Without a registered navigator the call does nothing. The orders travel inside the route's
    // arguments as a QVariant, which needs the metatype declared in order_figures.h.
    if (auto* navigator = services().find<Navigator>()) {
        navigator->to(QString::fromLatin1(waiterOrderListRoute),
                      {{QStringLiteral("orders"), QVariant::fromValue(orders)}});
    }
}

QueryItems orderQuery(const DateTimeRange& period)
{
    return report_period::query(period, QStringLiteral("start"), QStringLiteral("end"));
}

}  // namespace

OrderEarnsController::OrderEarnsController(QObject* parent) : BaseUtils(parent)
{
    if (auto* home = services().find<HomeController>()) {
        // A change in the home controller recomputes the figures from the orders already held,
        // with the percentages then in globals, and sends no request.
        connect(home, &BaseUtils::changed, this, &OrderEarnsController::generateUserDataView);
    }
}

void OrderEarnsController::getOrder(std::optional<DateTimeRange> period)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Without a period both bounds are the same current moment.
    const DateTimeRange asked = period.value_or(DateTimeRange{now, now});
    const int ticket = latest_.take();
    if (loading) loading->showLoading();
    rest->orderReport(orderQuery(asked))
        .then(this,
              [this, ticket, asked](const ResponseData<QList<Orders>>& answer) {
                  // On failure the earlier orders and their period stay as they were.
                  if (!latest_.isLatest(ticket) || !answer.succeeded()) return;
                  orders_ = answer.data.value_or(QList<Orders>{});
                  // Set together with the orders, so an export names the period of the data it
                  // holds and not one still being loaded.
                  shownPeriod_ = asked;
                  generateUserDataView();
              })
        .finally([this] {
            // Runs for dropped and failed replies too, so each showLoading gets its hideLoading.
            if (loading) loading->hideLoading();
        });
}

void OrderEarnsController::generateUserDataView()
{
    // The summary must be renewed before the rows, which are formatted from it; listeners are told
    // once both agree.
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
    // Filters the orders already loaded, so opening a waiter's list needs no request.
    openOrderList(ordersOfUser(orders_, userId));
}

void OrderEarnsController::exportExcel(std::function<void(const QString&)> done, const QString& path)
{
    exportReport(this, QStringLiteral("earnings"), shownPeriod_, earningsSheet(summary_, percentHeading()),
                 std::move(done), path);
}

void OrderProductsController::getOrder(std::optional<DateTimeRange> period)
{
    // The period is remembered: a later call without one repeats it, and getOrderList asks with it
    // as well.
    if (period) period_ = *period;
    // Copied because period_ may change before the reply arrives.
    const DateTimeRange asked = period_;
    const int ticket = latest_.take();
    if (loading) loading->showLoading();
    rest->orderProductReport(orderQuery(asked))
        .then(this,
              [this, ticket, asked](const ResponseData<QList<OrderProducts>>& answer) {
                  if (!latest_.isLatest(ticket) || !answer.succeeded()) return;
                  lines_ = productLines(answer.data.value_or(QList<OrderProducts>{}));
                  shownPeriod_ = asked;
                  update();
              })
        .finally([this] {
            if (loading) loading->hideLoading();
        });
}

void OrderProductsController::getOrderList(int productId)
{
    // A second tap before the first list came opens only the newest product's orders.
    const int ticket = latestOrders_.take();
    if (loading) loading->showLoading();
    rest->productUsedOrders(orderQuery(period_), productId)
        .then(this,
              [this, ticket](const ResponseData<QList<Orders>>& answer) {
                  // This counter is separate from the report's, so reloading the report does not
                  // discard a pending order list.
                  if (!latestOrders_.isLatest(ticket) || !answer.succeeded()) return;
                  openOrderList(answer.data.value_or(QList<Orders>{}));
              })
        .finally([this] {
            if (loading) loading->hideLoading();
        });
}

void OrderProductsController::exportExcel(std::function<void(const QString&)> done, const QString& path)
{
    exportReport(this, QStringLiteral("products"), shownPeriod_, productsSheet(lines_), std::move(done), path);
}

void OrderDepartmentProductsController::onInit()
{
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr(QStringLiteral("orders by departments")));
    }
    // The two requests are independent and may finish in either order. Until the departments
    // arrive there are no sections; until the lines arrive there are headings only.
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

void OrderDepartmentProductsController::setPeriod(const DateTimeRange& period)
{
    // Must be stored first, since getOrder takes its period from here.
    period_ = period;
    getOrder();
}

void OrderDepartmentProductsController::getOrder()
{
    const DateTimeRange asked = period_;
    const int ticket = latest_.take();
    if (loading) loading->showLoading();
    rest->orderProductReport(orderQuery(asked))
        .then(this,
              [this, ticket, asked](const ResponseData<QList<OrderProducts>>& answer) {
                  if (!latest_.isLatest(ticket) || !answer.succeeded()) return;
                  // Kept unprocessed, unlike in the products report, so that another department
                  // can be chosen without a new request.
                  lines_ = answer.data.value_or(QList<OrderProducts>{});
                  shownPeriod_ = asked;
                  // A new period shows every department again, and the page's dropdown follows.
                  chosen_.reset();
                  update();
              })
        .finally([this] {
            if (loading) loading->hideLoading();
        });
}

void OrderDepartmentProductsController::chooseDepartment(std::optional<int> departmentId)
{
    // An empty choice shows the lines of all departments.
    chosen_ = departmentId;
    update();
}

QList<DepartmentSection> OrderDepartmentProductsController::sections() const
{
    // Built anew on each call, so the result reflects the current choice and language.
    return departmentSections(departments_, lines_, chosen_, globals().lang);
}

void OrderDepartmentProductsController::exportExcel(std::function<void(const QString&)> done, const QString& path)
{
    // The export follows the choice on screen: with one department chosen, the others are written
    // as title rows only.
    exportReport(this, QStringLiteral("departments"), shownPeriod_, departmentsSheet(sections()), std::move(done), path);
}
