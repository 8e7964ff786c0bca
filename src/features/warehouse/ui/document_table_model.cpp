/*
 * A table model without row data of its own: the row count and the cells come from functions the
 * page passes in, called anew at each request. Row numbers go straight to those functions, so
 * refresh must follow a change of the data behind them.
 */
#include "features/warehouse/ui/document_table_model.h"

#include <QFont>

DocumentTableModel::DocumentTableModel(std::function<int()> rowCount, QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(rowCount)), columns_(std::move(columns))
{}

DocumentTableModel::Column DocumentTableModel::text(const QString& caption, std::function<QString(int row)> text)
{
    return Column{caption, [text = std::move(text)](int row, int role) -> QVariant {
                      // Other roles get an empty value without calling text.
                      return role == Qt::DisplayRole ? QVariant(text(row)) : QVariant();
                  }};
}

void DocumentTableModel::refresh()
{
    beginResetModel();
    endResetModel();
}

int DocumentTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_();
}

int DocumentTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DocumentTableModel::data(const QModelIndex& index, int role) const
{
    // A view can still ask for a row the data has since lost, so the cell function runs only for
    // rows below the present count.
    if (!index.isValid() || index.row() >= rows_()) {
        return {};
    }
    return columns_.at(index.column()).cell(index.row(), role);
}

QVariant DocumentTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return columns_.at(section).caption;
    }
    if (role == Qt::FontRole) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}
