/*
 * Builds the table, the toggle and the export button of a balance page and wires them to one
 * controller, which holds the state. Clicks and toggles go to the controller; its changed signal
 * comes back to redraw, which resets the model and then restores the selected row. The level
 * dialog is a separate static step: it asks the controller for the selected row and hands the
 * entered amount back to it.
 */
#include "features/warehouse/storage/ui/balance_panel.h"

#include "components/custom_block/modal.h"
#include "components/input/custom_checkbox.h"
#include "components/table/data_table.h"
#include "features/warehouse/storage/balance_controller.h"
#include "features/warehouse/storage/ui/balance_table_model.h"
#include "features/warehouse/storage/ui/default_amount.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The level icon after the figure, not before it.
class IconAfterText : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base goes first: it fills the option from the model, and an alignment given there
        // would otherwise replace the one set below.
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Right;
        option->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
};

} // namespace

BalancePanel::BalancePanel(BalanceController* controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      table_(new DataTable),
      model_(new BalanceTableModel(controller, this)),
      belowOnly_(new CustomCheckbox(QStringLiteral("belowOnly"), i18n::tr("below target only"), false)),
      export_(::exportButton(QStringLiteral("balanceExport")))
{
    table_->setModel(model_);
    table_->setItemDelegateForColumn(BalanceTableModel::mustBe, new IconAfterText(table_));
    table_->horizontalHeader()->setSectionResizeMode(BalanceTableModel::number, QHeaderView::Fixed);
    table_->setColumnWidth(BalanceTableModel::number, 96);
    table_->horizontalHeader()->setSectionResizeMode(BalanceTableModel::name, QHeaderView::Stretch);
    for (int column : {BalanceTableModel::amount, BalanceTableModel::measurement, BalanceTableModel::mustBe}) {
        table_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        table_->setColumnWidth(column, 150);
    }

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(belowOnly_);
    tools->addStretch(1);
    tools->addWidget(export_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(tools);
    column->addWidget(table_, 1);

    connect(table_, &DataTable::rowClicked, controller, &BalanceController::selected);
    connect(export_, &QPushButton::clicked, controller, [controller] { controller->exportExcel(); });
    connect(belowOnly_, &CustomCheckbox::changed, controller, &BalanceController::setBelowOnly);
    connect(controller, &BalanceController::changed, this, &BalancePanel::redraw);
    // A controller that already holds rows will not signal them again for a new panel, so the
    // present state is drawn once here.
    redraw();
}

void BalancePanel::redraw()
{
    model_->refresh();
    // Resetting a model makes a Qt view drop its selection, so the row is set only after refresh.
    table_->setSelectedRow(controller_ ? controller_->selectedRow() : std::nullopt);
}

void BalancePanel::editDefault(QWidget* page, BalanceController* controller, bool branch)
{
    const std::optional<Storage> row = controller->selectedForEdit();
    // Without a selected row no dialog opens.
    if (!row) {
        return;
    }
    Modal::customDialog(page, new DefaultAmount(row->product, row->defaultAmount, row->id, branch), 0.4, controller,
                        [controller](const QVariant& result) {
                            // Only a double is saved: a result of another type, such as an empty
                            // one, leaves the level as it was. An amount of 0 is still a double
                            // and is saved.
                            if (result.typeId() == QMetaType::Double) {
                                controller->saveDefault(result.toDouble());
                            }
                        });
}
