#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <functional>

// The rows of a warehouse document table (invoices, transfers, counts, count lines): the page
// describes each column by its caption and what a cell shows for a role, and resets the model
// when its controller redraws. Captions are shown in bold.
class DocumentTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        // The cell's value for a role (display, decoration, foreground...), or none.
        std::function<QVariant(int row, int role)> cell;
    };

    DocumentTableModel(std::function<int()> rowCount, QList<Column> columns, QObject* parent = nullptr);

    // A column that shows text only.
    static Column text(const QString& caption, std::function<QString(int row)> text);

    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::function<int()> rows_;
    QList<Column> columns_;
};
