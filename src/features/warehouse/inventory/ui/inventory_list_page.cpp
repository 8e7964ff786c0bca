/*
 * Shows the controller's counts as a table, one row per count in list order, and turns taps into
 * controller calls. The page creates and registers the InventoryController and keeps only a
 * guarded pointer to it. Each cell is read from counts() when the view asks for it, so nothing is
 * copied into the model and a changed signal only has to refresh it. The tapped column and whether
 * the count is still open decide between completing, deleting and opening.
 */
#include "features/warehouse/inventory/ui/inventory_list_page.h"

#include "components/button/filled_button.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/inventory/inventory_controller.h"
#include "features/warehouse/inventory/ui/new_count_dialog.h"
#include "features/warehouse/ui/document_table_model.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QHeaderView>
#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr int actionColumnWidth = 48;

// A count without a branch id belongs to the main storage. A branch id that is not in the global
// branch list gives an empty cell.
QString storageName(const Inventory& count)
{
    if (!count.filialId) {
        return QStringLiteral("Основной склад");
    }
    for (const Filial& filial : globals().filialList) {
        if (filial.id == *count.filialId) {
            return documents::interfaceName(filial);
        }
    }
    return {};
}

// The action of an open count in the error colour, or the completed count's status icon.
DocumentTableModel::Column actionColumn(InventoryController* controller, const QString& action, const QString& tip)
{
    return {QString(), [controller, action, tip](int row, int role) -> QVariant {
                // A count is open as long as it has no completion time. Both action columns of a
                // completed count therefore show the same check icon, without a tooltip.
                const bool open = !controller->counts().at(row).completedAt;
                if (role == Qt::DecorationRole) {
                    return open ? TintedIcon::icon(action, Theme::color(Theme::error), QSize(20, 20))
                                : TintedIcon::icon(QStringLiteral("check"), Theme::color(Theme::primary), QSize(20, 20));
                }
                if (role == Qt::ToolTipRole && open) {
                    return tip;
                }
                // Other roles get an empty value, so the cell shows an icon and no text.
                return {};
            }};
}

} // namespace

InventoryListPage::InventoryListPage(QWidget* parent) : InventoryListPage(new QWidget, parent) {}

InventoryListPage::InventoryListPage(QWidget* body, QWidget* parent)
    : DocumentPage(body, floatingButton(QStringLiteral("plus")), parent), table_(new DataTable)
{
    controller_ = registerController(std::make_unique<InventoryController>());
    InventoryController* controller = controller_;
    // Returns a reference into the controller's list, so a cell costs no copy of the count. The
    // row must be in range, which holds as long as the model's row count comes from the same list.
    const auto count = [controller](int row) -> const Inventory& { return controller->counts().at(row); };
    // The order matters: storage, two sums, start and end take indices 0 to 4, which puts the
    // actions at 5 and 6, where completeColumn and deleteColumn expect them.
    QList<DocumentTableModel::Column> columns{
        DocumentTableModel::text(i18n::tr("storage"), [count](int row) { return storageName(count(row)); }),
        DocumentTableModel::text(i18n::tr("sum before inventory"),
                                 [count](int row) { return formats::formattedNumber(count(row).totalCostPriceBefore); }),
        DocumentTableModel::text(i18n::tr("sum after inventory"),
                                 [count](int row) { return formats::formattedNumber(count(row).totalCostPriceAfter); }),
        DocumentTableModel::text(i18n::tr("start"), [count](int row) { return documents::fullTime(count(row).startedAt); }),
        DocumentTableModel::text(i18n::tr("end"),
                                 [count](int row) {
                                     const auto& end = count(row).completedAt;
                                     return end ? documents::fullTime(*end) : QString();
                                 }),
        actionColumn(controller, QStringLiteral("check"), i18n::tr("complete")),
        actionColumn(controller, QStringLiteral("cross"), i18n::tr("delete")),
    };
    // The cell functions hold a plain pointer to the controller, so the row count goes through a
    // QPointer: once the controller is gone the table reports 0 rows and has no cells to ask for.
    model_ = new DocumentTableModel([guard = QPointer(controller)] { return guard ? static_cast<int>(guard->counts().size()) : 0; }, columns, this);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    table_->setObjectName(QStringLiteral("inventoryTable"));
    table_->setModel(model_);
    table_->setCursor(Qt::PointingHandCursor);
    QHeaderView* header = table_->horizontalHeader();
    // This has to follow setModel, because the header has no sections to size until the model
    // supplies its columns.
    for (int section : {completeColumn, deleteColumn}) {
        header->setSectionResizeMode(section, QHeaderView::Fixed);
        table_->setColumnWidth(section, actionColumnWidth);
    }
    column->addWidget(table_, 1);
    connect(table_, &QTableView::clicked, this, &InventoryListPage::tapped);
    connect(controller, &BaseUtils::changed, model_, &DocumentTableModel::refresh);
    connect(actionButton(), &QPushButton::clicked, this, [this] { NewCountDialog::open(this, controller_); });
}

void InventoryListPage::tapped(const QModelIndex& index)
{
    // The list may have become shorter since the table was drawn, so a row past its end is
    // ignored.
    if (!controller_ || index.row() >= controller_->counts().size()) {
        return;
    }
    // This is a copy and not a reference, so the count stays valid even if the controller call
    // below replaces the list.
    const Inventory count = controller_->counts().at(index.row());
    const bool open = !count.completedAt;
    if (open && index.column() == completeColumn) {
        controller_->closeInventory(count.id);
    } else if (open && index.column() == deleteColumn) {
        controller_->deleteInventory(count.id);
    } else {
        // A completed count also comes here when its icon columns are tapped, so it can be opened
        // but not completed or deleted again.
        controller_->open(count);
    }
}
