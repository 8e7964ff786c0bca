#pragma once

#include <QPointer>
#include <QWidget>

class OrderEarnsController;
class QChartView;

// The earnings of the period as two charts: each day's takings (cash and terminal stacked) and the
// period's split by payment kind. They draw what the earnings controller already holds and
// follow it, so they ask the server for nothing.
class EarningsCharts : public QWidget {
    Q_OBJECT
public:
    explicit EarningsCharts(const OrderEarnsController* earnings, QWidget* parent = nullptr);

    QChartView* byDay() const { return byDay_; }
    QChartView* byKind() const { return byKind_; }

private:
    void redraw();

    QPointer<const OrderEarnsController> earnings_;
    QChartView* byDay_;
    QChartView* byKind_;
};
