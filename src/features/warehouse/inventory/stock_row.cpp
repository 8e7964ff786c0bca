/*
 * Brings the main storage's and a branch's balances to one row type through a shared template, so
 * counting need not know which storage it works on.
 */
#include "features/warehouse/inventory/stock_row.h"

namespace {
template <class Row> QList<StockRow> rowsOf(const QList<Row>& rows)
{
    QList<StockRow> result;
    result.reserve(rows.size());
    for (const Row& row : rows) {
        // Rows without a product are left out, so the result can be shorter than the input.
        if (row.product) {
            result.append(StockRow{*row.product, row.type, row.amount});
        }
    }
    return result;
}
} // namespace

QList<StockRow> StockRow::of(const QList<Storage>& rows)
{
    return rowsOf(rows);
}

QList<StockRow> StockRow::of(const QList<FilialStorage>& rows)
{
    return rowsOf(rows);
}
