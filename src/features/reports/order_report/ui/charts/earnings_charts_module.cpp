// The earnings charts, drawn with Qt Charts in a module loaded when they are first shown.
#include "features/reports/order_report/ui/earnings_chart_figures.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QObject>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QWidget>

namespace {

// The name given here is the key draw() later uses to find the view again. The view takes
// ownership of the chart and the parent owns the view, so deleting the parent frees both.
QChartView* chartView(const QString& name, const QString& title, QWidget* parent)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

// Makes a chart reusable for the next draw. Removing the series also destroys them with their bar
// sets or slices, but removeAxis() hands the axis back to the caller, so without the delete each
// redraw would leak the old axes.
void clearChart(QChart* chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

// Values and labels are matched by position: each day adds one entry to both sets and to the
// labels, so the three must grow together.
void drawDays(QChart* chart, const EarningsChartFigures& figures)
{
    auto* cash = new QBarSet(figures.cashTitle);
    auto* terminal = new QBarSet(figures.terminalTitle);
    cash->setColor(figures.cashColour);
    terminal->setColor(figures.terminalColour);
    QStringList labels;
    for (const EarningsChartFigures::Day& day : figures.days) {
        *cash << day.cash;
        *terminal << day.terminal;
        labels << day.label;
    }
    auto* stacked = new QStackedBarSeries;
    stacked->append(cash);
    stacked->append(terminal);
    // The series has to be in the chart before an axis is attached to it, and so does the axis;
    // attachAxis() fails otherwise.
    chart->addSeries(stacked);
    auto* dayAxis = new QBarCategoryAxis;
    dayAxis->append(labels);
    chart->addAxis(dayAxis, Qt::AlignBottom);
    stacked->attachAxis(dayAxis);
    auto* sumAxis = new QValueAxis;
    // Leaves a tenth of headroom above the tallest stack: a highest day of 1000 gives 0 to 1100,
    // which applyNiceNumbers() may then widen to round ticks. With no takings the range is 0 to 1,
    // so the axis never collapses to zero height.
    sumAxis->setRange(0, figures.highest > 0 ? figures.highest * 1.1 : 1);
    sumAxis->setLabelFormat(QStringLiteral("%.0f"));
    sumAxis->applyNiceNumbers();
    chart->addAxis(sumAxis, Qt::AlignLeft);
    stacked->attachAxis(sumAxis);
}

void drawShares(QChart* chart, const EarningsChartFigures& figures)
{
    auto* pie = new QPieSeries;
    pie->setHoleSize(0.45);
    for (const EarningsChartFigures::Share& share : figures.shares) {
        QPieSlice* part = pie->append(share.label, share.value);
        part->setColor(share.colour);
        part->setBorderColor(Qt::white);
    }
    chart->addSeries(pie);
}

}  // namespace

// Keeps no state of its own: what is drawn lives in the widget make() returns, so one instance can
// serve several sets of charts.
class EarningsChartsModule : public QObject, public EarningsChartsMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZENTROVA_EARNINGS_CHARTS_MAKER)
    Q_INTERFACES(EarningsChartsMaker)
public:
    QWidget* make(QWidget* parent) const override
    {
        auto* charts = new QWidget(parent);
        auto* row = new QHBoxLayout(charts);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(chartView(QStringLiteral("earningsByDay"), QStringLiteral("Сумма по дням"), charts), 2);
        row->addWidget(chartView(QStringLiteral("earningsByKind"), QStringLiteral("По видам оплаты"), charts), 1);
        return charts;
    }

    void draw(QWidget* charts, const EarningsChartFigures& figures) const override
    {
        auto* days = charts->findChild<QChartView*>(QStringLiteral("earningsByDay"));
        auto* kinds = charts->findChild<QChartView*>(QStringLiteral("earningsByKind"));
        if (!days || !kinds) {
            return;
        }
        // Clearing comes before the check for empty figures, so drawing default-constructed
        // figures wipes what was shown before.
        clearChart(days->chart());
        clearChart(kinds->chart());
        if (figures.days.isEmpty() && figures.shares.isEmpty()) {
            return;
        }
        drawDays(days->chart(), figures);
        drawShares(kinds->chart(), figures);
    }
};

#include "earnings_charts_module.moc"
