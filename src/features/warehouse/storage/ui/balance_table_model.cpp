/*
 * Presents the controller's shown rows as a table without keeping a copy of them. Counts and cells
 * are read from that list at each call, so refresh has to follow a change of the list for the view
 * to notice it. The "must be" column gives its stock level twice, as an icon to draw and as a
 * number under the user role. Once the controller is gone the table has no rows.
 */
#include "features/warehouse/storage/ui/balance_table_model.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/warehouse/storage/balance_controller.h"
#include "features/warehouse/storage/stock_level.h"
#include "utils/formats.h"
#include "utils/translations.h"

namespace {

QIcon levelIcon(StockLevel level)
{
    // Drawn once per run: a page of thousands of rows asks for them on every repaint.
    static const QSize size(18, 18);
    // The theme's colours are read at the first call and stay with these icons for the rest of the
    // run.
    static const QIcon above = TintedIcon::icon(QStringLiteral("arrow-up"), Theme::color(Theme::primary), size);
    static const QIcon at = TintedIcon::icon(QStringLiteral("check"), Theme::color(Theme::primary), size);
    static const QIcon below = TintedIcon::icon(QStringLiteral("arrow-down"), Theme::color(Theme::error), size);
    switch (level) {
    case StockLevel::above:
        return above;
    case StockLevel::at:
        return at;
    case StockLevel::below:
        // Leaves the switch for the return at the end, so the function has a value on each path.
        break;
    }
    return below;
}

} // namespace

BalanceTableModel::BalanceTableModel(BalanceController* controller, QObject* parent)
    : QAbstractTableModel(parent), controller_(controller)
{}

void BalanceTableModel::refresh()
{
    // Nothing changes between the two calls, as the list lives in the controller; the reset only
    // makes the view ask for everything again.
    beginResetModel();
    endResetModel();
}

int BalanceTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gives 0.
    return parent.isValid() || !controller_ ? 0 : static_cast<int>(controller_->shownList().size());
}

int BalanceTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QVariant BalanceTableModel::data(const QModelIndex& index, int role) const
{
    // An index can be older than the list: a row past its present end gives an empty value instead
    // of reaching at() out of range.
    if (!controller_ || index.row() >= controller_->shownList().size()) {
        return {};
    }
    const Storage& row = controller_->shownList().at(index.row());
    if (role == Qt::DecorationRole && index.column() == mustBe) {
        return levelIcon(stockLevel(row.amount, row.defaultAmount));
    }
    if (role == Qt::UserRole && index.column() == mustBe) {
        // The level as its place in the enum: above is 0, at is 1, below is 2. An amount of 3
        // against a default of 5 gives 2.
        return static_cast<int>(stockLevel(row.amount, row.defaultAmount));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case number:
        return QString::number(row.id);
    case name:
        return balanceName(row);
    case amount:
        return formats::decimalText(row.amount);
    case measurement:
        return balanceUnit(row);
    case mustBe:
        return formats::decimalText(row.defaultAmount);
    default:
        return {};
    }
}

QVariant BalanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case number:
        return QStringLiteral("№");
    case name:
        return i18n::tr("name");
    case amount:
        return i18n::tr("amount");
    case measurement:
        return i18n::tr("measurement");
    case mustBe:
        return i18n::tr("must be");
    default:
        return {};
    }
}
