#include "features/reports/order_report/ui/report_list.h"

#include <QHeaderView>
#include <QLabel>

ReportList::ReportList(const QStringList& headings, QWidget* parent)
    : QTableWidget(0, int(headings.size()), parent)
{
    setHorizontalHeaderLabels(headings);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setMinimumHeight(160);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit lineTapped(row); });
}

void ReportList::setLines(const QList<QStringList>& lines)
{
    clearContents();
    setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        for (int column = 0; column < lines[row].size() && column < columnCount(); ++column) {
            setItem(row, column, new QTableWidgetItem(lines[row][column]));
        }
    }
}

QLabel* reportHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("reportHeading"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    return heading;
}
