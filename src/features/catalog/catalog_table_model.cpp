/*
 * Presents the controller's shown list as a flat table. The rows are read from the controller at
 * each call, while the columns are a snapshot of captions and text getters taken at construction
 * and at each refresh. A change of the shown list, the language or single-title mode therefore
 * needs a refresh before views follow it fully.
 */
#include "features/catalog/catalog_table_model.h"

#include "config/globals.h"
#include "features/catalog/catalog_controller.h"
#include "utils/translations.h"

// columnsNow reads controller_, so controller_ has to stay declared before columns_ in the class:
// members are initialized in declaration order.
CatalogTableModel::CatalogTableModel(CatalogController* controller, QObject* parent)
    : QAbstractTableModel(parent), controller_(controller), columns_(columnsNow())
{}

void CatalogTableModel::refresh()
{
    beginResetModel();
    // Replaced between the begin and end of the reset, since the number of columns may change and
    // views must drop their old indexes.
    columns_ = columnsNow();
    endResetModel();
}

QList<CatalogTableModel::Column> CatalogTableModel::columnsNow() const
{
    QList<Column> columns;
    if (!controller_) {
        return columns;
    }
    const CatalogMember& member = controller_->member();
    if (member.numbersRows) {
        // Numbers by position in the shown list, from 1: row 0 shows "1" whatever the record's id,
        // and the same record gets another number when the list is narrowed.
        columns.append(
            Column{QStringLiteral("№"), [](const CatalogRecord&, int row) { return QString::number(row + 1); }});
    } else {
        columns.append(
            Column{QStringLiteral("№"), [](const CatalogRecord& record, int) { return record.id().toString(); }});
    }
    for (const CatalogColumn& column : member.columns) {
        if (column.kind == CatalogColumn::Kind::text) {
            // The getter is copied into the closure, so drawing a cell does not go back to the
            // member description.
            columns.append(Column{i18n::tr(column.captionKey),
                                  [text = column.text](const CatalogRecord& record, int) { return text(record); }});
            continue;
        }
        const auto names = member.names;
        // One names entry becomes one column or three. Departments, with names and a branch
        // column, get 3 columns in single-title mode and 5 otherwise, counting the leading number
        // column.
        if (globals().singleTitle) {
            columns.append(Column{i18n::tr("name"),
                                  [names](const CatalogRecord& r, int) { return names(r).inInterfaceLanguage(); }});
        } else {
            columns.append(Column{i18n::tr("name uz"), [names](const CatalogRecord& r, int) { return names(r).uz; }});
            columns.append(Column{i18n::tr("name ru"), [names](const CatalogRecord& r, int) { return names(r).ru; }});
            columns.append(Column{i18n::tr("name en"), [names](const CatalogRecord& r, int) { return names(r).en; }});
        }
    }
    return columns;
}

int CatalogTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children. The controller pointer
    // turns null when the controller is destroyed, which leaves the table empty.
    return parent.isValid() || !controller_ ? 0 : static_cast<int>(controller_->shownList().size());
}

int CatalogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant CatalogTableModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the current shown list, so an index made before the list shrank
    // yields an empty value instead of reading past the end.
    if (role != Qt::DisplayRole || !controller_ || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columns_.size()) {
        return {};
    }
    return columns_.at(index.column()).text(controller_->shownList().at(index.row()), index.row());
}

QVariant CatalogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) {
        return {};
    }
    return columns_.at(section).caption;
}
