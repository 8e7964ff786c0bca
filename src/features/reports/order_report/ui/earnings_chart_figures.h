#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtPlugin>

class QWidget;

// What the earnings charts show, worked out from the orders before they are drawn: the drawing
// lives in a module of its own, which knows nothing of the program's records.
struct EarningsChartFigures {
    struct Day {
        QString label;
        double cash = 0;
        double terminal = 0;
    };
    struct Share {
        QString label;
        double value = 0;
        QColor colour;
    };
    QList<Day> days;
    QString cashTitle;
    QString terminalTitle;
    QColor cashColour;
    QColor terminalColour;
    // The largest day, cash and terminal together.
    double highest = 0;
    QList<Share> shares;
};

// The module that draws the earnings charts: the chart library (with OpenGL under it) took about
// 1.7 ms of every start, for a panel few starts show.
class EarningsChartsMaker {
public:
    virtual ~EarningsChartsMaker() = default;
    // The two charts side by side, each day's takings ("earningsByDay") and the split by payment
    // kind ("earningsByKind"), empty until drawn.
    virtual QWidget* make(QWidget* parent) const = 0;
    // Draws the figures anew into charts make() made.
    virtual void draw(QWidget* charts, const EarningsChartFigures& figures) const = 0;
};

#define ZENTROVA_EARNINGS_CHARTS_MAKER "com.zentrova.dashboard.EarningsChartsMaker/1"
Q_DECLARE_INTERFACE(EarningsChartsMaker, ZENTROVA_EARNINGS_CHARTS_MAKER)
