#pragma once

#include <QTableView>

#include <optional>

// A table over a model with a header that stays while the rows scroll, rows of one fixed height
// and at most one selected row: a click selects a row, a click on the selected row clears it.
// Columns share the width (or take the widths the page sets): nothing here reads every row to
// size them, so a catalog of thousands of rows opens as fast as one of ten.
//   auto* table = new DataTable;
//   table->setModel(productsModel);
//   connect(table, &DataTable::rowClicked, controller, &ProductsController::selected);
class DataTable : public QTableView {
    Q_OBJECT
public:
    static constexpr int fixedRowHeight = 44;

    explicit DataTable(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    std::optional<int> selectedRow() const { return selectedRow_; }
    // Marks a row (or none) selected, as the page's controller keeps it; calls back nothing.
    void setSelectedRow(std::optional<int> row);

signals:
    // After a click, with the row clicked; selectedRow() already tells the new selection.
    void rowClicked(int row);

private:
    void showSelection();

    std::optional<int> selectedRow_;
};
