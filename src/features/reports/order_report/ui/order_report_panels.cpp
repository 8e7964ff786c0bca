#include "features/reports/order_report/ui/order_report_panels.h"

#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/order_report/ui/report_list.h"
#include "utils/formats.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

OrderEarnsPanel::OrderEarnsPanel(const DateRange& period, QWidget* parent)
    : QWidget(parent),
      controller_(new OrderEarnsController(this)),
      cash_(new QLabel(this)),
      terminal_(new QLabel(this)),
      total_(new QLabel(this)),
      list_(new ReportList({QStringLiteral("Ответственный"), QStringLiteral("Наличные"), QStringLiteral("Терминал"),
                            QStringLiteral("Сумма"), controller_->percentHeading(), QString()},
                           this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportHeading(QStringLiteral("Сумма по дате"), this));
    layout->addWidget(cash_);
    layout->addWidget(terminal_);
    layout->addWidget(total_);
    layout->addWidget(list_);
    connect(controller_, &OrderEarnsController::changed, this, &OrderEarnsPanel::redraw);
    connect(list_, &ReportList::lineTapped, this, [this](int row) {
        const auto& waiters = controller_->summary().waiters;
        if (row >= 0 && row < waiters.size()) controller_->routeToWaiterList(waiters[row].userId);
    });
    redraw();
    setPeriod(period);
}

void OrderEarnsPanel::setPeriod(const DateRange& period)
{
    controller_->getOrder(period);
}

void OrderEarnsPanel::redraw()
{
    const EarningsSummary& summary = controller_->summary();
    cash_->setText(QStringLiteral("Наличные: ") + formats::formattedNumber(summary.cash()));
    terminal_->setText(QStringLiteral("Терминал: ") + formats::formattedNumber(summary.terminal));
    total_->setText(QStringLiteral("Сумма: ") + formats::formattedNumber(summary.total));
    list_->setHorizontalHeaderItem(4, new QTableWidgetItem(controller_->percentHeading()));
    list_->setLines(controller_->rows());
    // Each waiter's part of the period's total, as a bar beside the share.
    for (int row = 0; row < summary.waiters.size(); ++row) {
        auto* bar = new QProgressBar(list_);
        bar->setRange(0, 1000);
        bar->setValue(summary.total > 0 ? int(summary.waiters[row].sum / summary.total * 1000) : 0);
        bar->setFormat(QString::number(summary.total > 0 ? summary.waiters[row].sum / summary.total * 100 : 0, 'f', 1) +
                       QLatin1Char('%'));
        list_->setCellWidget(row, 5, bar);
    }
}

OrderProductPanel::OrderProductPanel(const DateRange& period, QWidget* parent)
    : QWidget(parent),
      controller_(new OrderProductsController(this)),
      list_(new ReportList({QStringLiteral("№"), QStringLiteral("Продукт"), QStringLiteral("Количество")}, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportHeading(QStringLiteral("Продукты заказов"), this));
    layout->addWidget(list_);
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(controller_, &OrderProductsController::changed, this, [this] {
        QList<QStringList> lines;
        for (const ProductLine& line : controller_->lines()) lines.append(line.cells);
        list_->setLines(lines);
    });
    connect(list_, &ReportList::lineTapped, this, [this](int row) {
        if (row >= 0 && row < controller_->lines().size()) controller_->getOrderList(controller_->lines()[row].productId);
    });
    setPeriod(period);
}

void OrderProductPanel::setPeriod(const DateRange& period)
{
    controller_->getOrder(period);
}
