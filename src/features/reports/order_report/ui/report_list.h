#pragma once

#include <QStringList>
#include <QTableWidget>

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
class QLabel;
QLabel* reportHeading(const QString& text, QWidget* parent = nullptr);
