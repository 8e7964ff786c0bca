/*
 * Shows earnings by waiter and products sold as two panels that each own a controller. A call to
 * reload passes the period to the controller, and its changed signal then refills the labels and
 * the list. Taps go the other way: the row number is looked up in the controller's current data,
 * and the controller opens the matching orders. The lists therefore have to keep the sequence of
 * the data behind them.
 */
#include "features/reports/order_report/ui/order_report_panels.h"

#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/order_report/ui/report_list.h"
#include "utils/formats.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int shareColumn = 4;
}

// The heading list calls controller_->percentHeading(), so controller_ must be initialised before
// list_. The declaration order in the class decides that, not the order written here.
OrderEarnsPanel::OrderEarnsPanel(QWidget* parent)
    : QWidget(parent),
      controller_(new OrderEarnsController(this)),
      cash_(new QLabel(this)),
      terminal_(new QLabel(this)),
      total_(new QLabel(this)),
      list_(new ReportList({QStringLiteral("Ответственный"), QStringLiteral("Наличные"), QStringLiteral("Терминал"),
                            QStringLiteral("Сумма"), controller_->percentHeading()},
                           this))
{
    setObjectName(QStringLiteral("orderEarns"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportHeader(QStringLiteral("Сумма по дате"), [this] { controller_->exportExcel(); }, this));
    layout->addWidget(cash_);
    layout->addWidget(terminal_);
    layout->addWidget(total_);
    layout->addWidget(list_, 1);
    list_->setItemDelegateForColumn(shareColumn, new ShareBarDelegate(list_));
    // ReportList stretches its columns by default; a fixed mode is needed for the share column to
    // keep the 150 pixels set next.
    list_->horizontalHeader()->setSectionResizeMode(shareColumn, QHeaderView::Fixed);
    list_->horizontalHeader()->resizeSection(shareColumn, 150);
    connect(controller_, &OrderEarnsController::changed, this, &OrderEarnsPanel::redraw);
    connect(list_, &ReportList::lineTapped, this, [this](int row) {
        const auto& waiters = controller_->summary().waiters;
        // The bounds check covers a row that no longer has a waiter behind it.
        if (row >= 0 && row < waiters.size()) controller_->routeToWaiterList(waiters[row].userId);
    });
    redraw();
}

void OrderEarnsPanel::reload(const DateTimeRange& period)
{
    controller_->getOrder(period);
}

void OrderEarnsPanel::redraw()
{
    const EarningsSummary& summary = controller_->summary();
    cash_->setText(QStringLiteral("Наличные: ") + formats::formattedNumber(summary.cash()));
    terminal_->setText(QStringLiteral("Терминал: ") + formats::formattedNumber(summary.terminal));
    total_->setText(QStringLiteral("Сумма: ") + formats::formattedNumber(summary.total));
    // The heading is set again on each redraw because its text comes from the controller and can
    // differ from the one at construction.
    list_->setHorizontalHeaderItem(shareColumn, new QTableWidgetItem(controller_->percentHeading()));
    // setLines creates new items, so the share value and tooltip below must be set after it or
    // they would be lost. The loop also relies on rows() holding a five-cell line for each waiter,
    // in the waiters' order.
    list_->setLines(controller_->rows());
    for (int row = 0; row < summary.waiters.size(); ++row) {
        // A waiter with 250 of a total of 1000 gets 0.25 and the tooltip "25.0%". A total of zero
        // gives 0 instead of a division by zero.
        const double part = summary.total > 0 ? summary.waiters[row].sum / summary.total : 0;
        QTableWidgetItem* share = list_->item(row, shareColumn);
        share->setData(Qt::UserRole, part);
        share->setToolTip(QString::number(part * 100, 'f', 1) + QLatin1Char('%'));
    }
}

OrderProductPanel::OrderProductPanel(QWidget* parent)
    : QWidget(parent),
      controller_(new OrderProductsController(this)),
      list_(new ReportList({QStringLiteral("№"), QStringLiteral("Продукт"), QStringLiteral("Количество")}, this))
{
    setObjectName(QStringLiteral("orderProducts"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportHeader(QStringLiteral("Продукты заказов"), [this] { controller_->exportExcel(); }, this));
    layout->addWidget(list_, 1);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // There is no first draw here: the list stays empty until the controller reports a change.
    connect(controller_, &OrderProductsController::changed, this, [this] {
        QList<QStringList> lines;
        for (const ProductLine& line : controller_->lines()) lines.append(line.cells);
        list_->setLines(lines);
    });
    connect(list_, &ReportList::lineTapped, this, [this](int row) {
        // The product id is read from the controller's line at the tapped row, not from the cell
        // text.
        if (row >= 0 && row < controller_->lines().size()) controller_->getOrderList(controller_->lines()[row].productId);
    });
}

void OrderProductPanel::reload(const DateTimeRange& period)
{
    controller_->getOrder(period);
}
