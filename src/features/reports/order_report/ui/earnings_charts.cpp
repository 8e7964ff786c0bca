/*
 * Turns the earnings a controller holds into a stacked bar chart by day and a ring chart by
 * payment kind. The constructor builds two empty chart views, subscribes to the controller's
 * changed signal and draws once. Each later signal runs redraw, which empties both charts and
 * builds their series and axes anew from the controller's orders, period and summary.
 */
#include "features/reports/order_report/ui/earnings_charts.h"

#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/order_report/ui/report_list.h"
#include "utils/formats.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {

QChartView* chartView(const QString& title, QWidget* parent)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Removing the series deletes them, but removeAxis hands ownership of the axis back, so each one
// is deleted here or it would leak. The loop walks the list that axes() returned, not the chart's
// own, so removing while iterating is fine.
void clearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

}  // namespace

EarningsCharts::EarningsCharts(const OrderEarnsController* earnings, QWidget* parent)
    : QWidget(parent),
      earnings_(earnings),
      byDay_(chartView(QStringLiteral("Сумма по дням"), this)),
      byKind_(chartView(QStringLiteral("По видам оплаты"), this))
{
    setObjectName(QStringLiteral("earningsCharts"));
    byDay_->setObjectName(QStringLiteral("earningsByDay"));
    byKind_->setObjectName(QStringLiteral("earningsByKind"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(byDay_, 2);
    row->addWidget(byKind_, 1);
    // A null controller is accepted: nothing is connected, and redraw leaves both charts empty.
    if (earnings_) {
        connect(earnings_.data(), &BaseUtils::changed, this, &EarningsCharts::redraw);
    }
    redraw();
}

void EarningsCharts::redraw()
{
    QChart* days = byDay_->chart();
    QChart* kinds = byKind_->chart();
    clearChart(days);
    clearChart(kinds);
    if (!earnings_) {
        return;
    }

    const QList<DayEarnings> perDay = earningsByDay(earnings_->orders(), earnings_->shownPeriod());
    auto* cash = new QBarSet(QStringLiteral("Наличные"));
    auto* terminal = new QBarSet(QStringLiteral("Терминал"));
    cash->setColor(cashColour());
    terminal->setColor(terminalColour());
    QStringList labels;
    double highest = 0;
    for (const DayEarnings& day : perDay) {
        *cash << day.cash;
        *terminal << day.terminal;
        labels << day.day.toString(QStringLiteral("dd.MM"));
        // The bars are stacked, so the height that matters is the day's sum: cash 300 and terminal
        // 200 count as 500.
        highest = std::max(highest, day.cash + day.terminal);
    }
    auto* stacked = new QStackedBarSeries;
    stacked->append(cash);
    stacked->append(terminal);
    days->addSeries(stacked);
    auto* dayAxis = new QBarCategoryAxis;
    dayAxis->append(labels);
    // An axis has to belong to the chart before a series can be attached to it, hence addSeries,
    // addAxis, attachAxis in that order.
    days->addAxis(dayAxis, Qt::AlignBottom);
    stacked->attachAxis(dayAxis);
    auto* sumAxis = new QValueAxis;
    // A tenth of headroom is left above the tallest bar: 1000 gives a range of 0 to 1100. With no
    // takings the range is 0 to 1, so it never collapses to nothing.
    sumAxis->setRange(0, highest > 0 ? highest * 1.1 : 1);
    sumAxis->setLabelFormat(QStringLiteral("%.0f"));
    sumAxis->applyNiceNumbers();
    days->addAxis(sumAxis, Qt::AlignLeft);
    stacked->attachAxis(sumAxis);

    const EarningsSummary& summary = earnings_->summary();
    auto* pie = new QPieSeries;
    pie->setHoleSize(0.45);
    const auto slice = [pie](const QString& label, double value, const QColor& colour) {
        QPieSlice* part = pie->append(label + QStringLiteral(": ") + formats::formattedNumber(value), value);
        part->setColor(colour);
        part->setBorderColor(Qt::white);
    };
    slice(QStringLiteral("Наличные"), summary.cash(), cashColour());
    slice(QStringLiteral("Терминал"), summary.terminal, terminalColour());
    kinds->addSeries(pie);
}
