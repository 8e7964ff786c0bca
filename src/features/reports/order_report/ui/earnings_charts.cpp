/*
 * Turns the orders and totals an earnings controller holds into plain chart figures and passes
 * them to a drawing module loaded at run time. The constructor loads the module, has it make the
 * chart widget, and draws once; after that each change signal of the controller rebuilds the
 * figures from scratch. If the module fails to load, the widget holds only a notice and is never
 * connected to the controller.
 */
#include "features/reports/order_report/ui/earnings_charts.h"

#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/order_report/ui/earnings_chart_figures.h"
#include "features/reports/order_report/ui/report_list.h"
#include "platform/program_module.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace {

EarningsChartFigures figuresOf(const OrderEarnsController& earnings)
{
    EarningsChartFigures figures;
    figures.cashTitle = QStringLiteral("Наличные");
    figures.terminalTitle = QStringLiteral("Терминал");
    figures.cashColour = cashColour();
    figures.terminalColour = terminalColour();
    for (const DayEarnings& day : earningsByDay(earnings.orders(), earnings.shownPeriod())) {
        figures.days.append({day.day.toString(QStringLiteral("dd.MM")), day.cash, day.terminal});
        // Tracks the tallest stack, not the larger part: 300 cash and 200 terminal count as 500.
        figures.highest = std::max(figures.highest, day.cash + day.terminal);
    }
    const EarningsSummary& summary = earnings.summary();
    const auto share = [](const QString& title, double value, const QColor& colour) {
        // The amount is part of the label, so the legend shows it too: title, colon, formatted
        // number.
        return EarningsChartFigures::Share{title + QStringLiteral(": ") + formats::formattedNumber(value), value, colour};
    };
    figures.shares = {share(figures.cashTitle, summary.cash(), figures.cashColour),
                      share(figures.terminalTitle, summary.terminal, figures.terminalColour)};
    return figures;
}

}  // namespace

EarningsCharts::EarningsCharts(const OrderEarnsController* earnings, QWidget* parent)
    : QWidget(parent), earnings_(earnings)
{
    setObjectName(QStringLiteral("earningsCharts"));
    auto* row = new QHBoxLayout(this);
    QString reason;
    maker_ = ProgramModule::load<EarningsChartsMaker>(QStringLiteral("zentrova_charts"), &reason);
    if (!maker_) {
        qWarning().noquote() << "the earnings charts cannot be drawn:" << reason;
        auto* notice = new QLabel(i18n::tr("charts cannot be loaded"), this);
        notice->setObjectName(QStringLiteral("earningsChartsMissing"));
        notice->setAlignment(Qt::AlignCenter);
        row->addWidget(notice);
        // Returning before the connection matters: redraw() uses maker_ and charts_ unchecked, and
        // both are still null here.
        return;
    }
    charts_ = maker_->make(this);
    row->addWidget(charts_);
    if (earnings_) {
        connect(earnings_.data(), &BaseUtils::changed, this, &EarningsCharts::redraw);
    }
    // The controller may already hold orders, so the first drawing does not wait for a signal;
    // with a null controller it draws empty charts.
    redraw();
}

void EarningsCharts::redraw()
{
    // Cleared as well when the controller is gone: the charts never show figures it no longer holds.
    maker_->draw(charts_, earnings_ ? figuresOf(*earnings_) : EarningsChartFigures{});
}
