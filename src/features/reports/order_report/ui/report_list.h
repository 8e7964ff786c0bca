#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

class QLabel;
class QPushButton;

// The read-only list every report panel shows: fixed headings, one row per line, whole rows
// selected, and a tap reported by row.
class ReportList : public QTableWidget {
    Q_OBJECT
public:
    explicit ReportList(const QStringList& headings, QWidget* parent = nullptr);

    // Replaces the lines; the headings stay, also with no line.
    void setLines(const QList<QStringList>& lines);

signals:
    void lineTapped(int row);
};

// The heading above a panel.
QLabel* reportHeading(const QString& text, QWidget* parent = nullptr);

// A panel's heading with the spreadsheet button at its right end; a tap runs exportIt.
QWidget* reportHeader(const QString& text, std::function<void()> exportIt, QWidget* parent = nullptr);

// The colours of the report charts and bars: cash and the waiters' parts, and card terminals.
QColor cashColour();
QColor terminalColour();

// Paints a cell's part of a whole (Qt::UserRole, 0 to 1) as a bar in the chart colour, with the
// cell's text beside it.
class ShareBarDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
