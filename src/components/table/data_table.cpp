/*
 * Shows a model in rows of fixed height with at most one row selected. The row is kept in
 * selectedRow_, apart from Qt's selection model, and showSelection copies it there after a click,
 * a model reset, a change of model or a call from the owner. Code that changes selectedRow_ must
 * call showSelection afterwards.
 */
#include "components/table/data_table.h"

#include <QHeaderView>

DataTable::DataTable(QWidget* parent) : QTableView(parent)
{
    // Qt's own selection would keep a clicked row selected; the toggle is ours, so the view only
    // shows what showSelection puts into the selection model.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on a row leaves the keyboard with the widget that had it.
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fixedRowHeight);
    verticalHeader()->setMinimumSectionSize(fixedRowHeight);

    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFixedHeight(fixedRowHeight);

    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const int row = index.row();
        // A click on row 3 selects it, a second one clears it, and a click on row 5 instead moves
        // the selection there.
        selectedRow_ = selectedRow_ == row ? std::nullopt : std::optional(row);
        showSelection();
        // Sent for a clearing click too, and after the state has changed, so a listener can set
        // another row.
        emit rowClicked(row);
    });
}

void DataTable::setModel(QAbstractItemModel* model)
{
    if (this->model()) {
        disconnect(this->model(), nullptr, this, nullptr);
    }
    QTableView::setModel(model);
    if (model) {
        // A reset (a search, a reload) clears Qt's selection; the selected row is the page's.
        connect(model, &QAbstractItemModel::modelReset, this, &DataTable::showSelection);
    }
    // A new model comes with an empty selection model, so the kept row has to be put into it
    // again.
    showSelection();
}

void DataTable::setSelectedRow(std::optional<int> row)
{
    selectedRow_ = row;
    showSelection();
}

void DataTable::showSelection()
{
    // There is no selection model before a model is set; the row stays stored and is shown later.
    if (!selectionModel()) {
        return;
    }
    const QAbstractItemModel* model = this->model();
    // A row outside the model shows as no selection but is not forgotten: row 7 of 5 rows appears
    // once a reset brings 8 or more.
    if (selectedRow_ && *selectedRow_ >= 0 && *selectedRow_ < model->rowCount()) {
        selectionModel()->select(model->index(*selectedRow_, 0),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
    }
}
