#pragma once

#include <QPointer>
#include <QWidget>

class EarningsChartsMaker;
class OrderEarnsController;

// The earnings of the period as two charts: each day's takings (cash and terminal stacked) and the
// period's split by payment kind. They draw what the earnings controller already holds and
// follow it, so they ask the server for nothing. The drawing is a module loaded with the first
// charts shown; where it cannot load, a line says so in their place.
class EarningsCharts : public QWidget {
    Q_OBJECT
public:
    explicit EarningsCharts(const OrderEarnsController* earnings, QWidget* parent = nullptr);

private:
    void redraw();

    QPointer<const OrderEarnsController> earnings_;
    const EarningsChartsMaker* maker_ = nullptr;
    QWidget* charts_ = nullptr;
};
