/*
 * Builds the table model for the lines of the controller's current count and the page that shows
 * them with their costs. linesModel is shared with the counting page, and its counting flag picks
 * the columns. Cells are read from current() on demand, so the page only refreshes the model when
 * the controller reports a change. The export and finish buttons call the controller directly.
 */
#include "features/warehouse/inventory/ui/inventory_view_page.h"

#include "components/button/filled_button.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/inventory/inventory_controller.h"
#include "features/warehouse/ui/document_table_model.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QPointer>
#include <QVBoxLayout>

// Name and the two amounts come first in both forms. Counting then adds type (3) and the cross
// (4), while the view adds the two costs (3 and 4) and type (5). The counting page finds its
// remove action by index 4, so the order must hold.
DocumentTableModel* InventoryViewPage::linesModel(InventoryController* controller, bool counting, QObject* parent)
{
    // Dereferences current() without a test, relying on the row count below being 0 when there is
    // no current count.
    const auto line = [controller](int row) -> const InventoryItems& { return controller->current()->items.at(row); };
    const auto number = [](double value) { return formats::decimalText(value); };
    QList<DocumentTableModel::Column> columns{
        DocumentTableModel::text(i18n::tr("name"), [line](int row) { return documents::interfaceName(line(row).product); }),
        DocumentTableModel::text(i18n::tr("amount before inventory"),
                                 [line, number](int row) { return number(line(row).amountBefore); }),
        DocumentTableModel::text(i18n::tr("amount after inventory"),
                                 [line, number](int row) { return number(line(row).amountAfter); }),
    };
    if (!counting) {
        columns.append(DocumentTableModel::text(i18n::tr("sum before inventory"),
                                                [line, number](int row) { return number(line(row).costPriceBefore); }));
        columns.append(DocumentTableModel::text(i18n::tr("sum after inventory"),
                                                [line, number](int row) { return number(line(row).costPriceAfter); }));
    }
    // Type 2 is shown as a product and any other value as stuff.
    columns.append(DocumentTableModel::text(i18n::tr("type"), [line](int row) {
        return i18n::tr(line(row).type == 2 ? "product" : "stuff");
    }));
    if (counting) {
        // The cross is the same for each line, so the row is ignored. The column only draws the
        // icon; the click is handled by the page that owns the table.
        columns.append({QString(), [](int, int role) -> QVariant {
                            return role == Qt::DecorationRole
                                       ? QVariant(TintedIcon::icon(QStringLiteral("cross"), Theme::color(Theme::error),
                                                                   QSize(20, 20)))
                                       : QVariant();
                        }});
    }
    // The QPointer covers a destroyed controller and the second test a controller with no current
    // count. Either gives 0 rows, so the cell functions are not asked for a line that does not
    // exist.
    return new DocumentTableModel(
        [guard = QPointer(controller)] {
            return guard && guard->current() ? static_cast<int>(guard->current()->items.size()) : 0;
        },
        columns, parent);
}

InventoryViewPage::InventoryViewPage(QWidget* parent) : InventoryViewPage(new QWidget, parent) {}

InventoryViewPage::InventoryViewPage(QWidget* body, QWidget* parent)
    : DocumentPage(body, floatingButton(QStringLiteral("check")), parent),
      controller_(services().find<InventoryController>()), table_(new DataTable),
      export_(::exportButton(QStringLiteral("countExport")))
{
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    auto* tools = new QHBoxLayout;
    tools->addStretch(1);
    tools->addWidget(export_);
    column->addLayout(tools);
    table_->setObjectName(QStringLiteral("inventoryLines"));
    column->addWidget(table_, 1);
    // Without a controller the page keeps its layout, but the table has no model and the buttons
    // do nothing.
    if (!controller_) {
        return;
    }
    auto* model = linesModel(controller_, false, this);
    table_->setModel(model);
    connect(controller_.data(), &BaseUtils::changed, model, &DocumentTableModel::refresh);
    connect(actionButton(), &QPushButton::clicked, controller_.data(), &InventoryController::finish);
    // The lambda may hold a plain pointer because the controller is also the context object: the
    // connection is dropped when it is destroyed.
    connect(export_, &QPushButton::clicked, controller_.data(), [controller = controller_.data()] { controller->exportLines(); });
}
