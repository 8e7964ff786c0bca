/*
 * Lays out the counting page and ties its widgets to the InventoryController found through
 * services(). Edits, clicks and submitted text go to the controller, and its changed signal runs
 * redraw, which copies the controller's state back into the widgets. The suggestion list is the
 * exception: showSuggestions fills it on each edit of the search text. Suggestions and the chosen
 * row are both passed around as indices into storageRows(), so they mean something only against
 * that list. mayLeave holds a step back while lines are unsent and repeats it itself once the user
 * agrees.
 */
#include "features/warehouse/inventory/ui/inventory_change_page.h"

#include "components/button/filled_button.h"
#include "components/input/custom_checkbox.h"
#include "components/input/number_input.h"
#include "components/input/text_input.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/inventory/inventory_controller.h"
#include "features/warehouse/inventory/ui/inventory_view_page.h"
#include "features/warehouse/ui/document_table_model.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "ports/navigator.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int suggestionRows = 6;
constexpr int addButtonSize = 48;
constexpr double panelWidthFactor = 0.3;
} // namespace

// The body is made here because it has to go both to the DocumentPage base and to the constructor
// that fills it.
InventoryChangePage::InventoryChangePage(QWidget* parent) : InventoryChangePage(new QWidget, parent) {}

InventoryChangePage::InventoryChangePage(QWidget* body, QWidget* parent)
    : DocumentPage(body, floatingButton(QStringLiteral("check")), parent),
      controller_(services().find<InventoryController>()),
      search_(new TextInput(i18n::tr("name") + QStringLiteral(", ") + i18n::tr("barcode"), QStringLiteral("search"), false)),
      suggestions_(new QListWidget), autoSync_(new CustomCheckbox(QStringLiteral("autoSync"), QStringLiteral("Авто синхронизация"), false)),
      panel_(new QWidget), panelName_(new QLabel), panelStock_(new QLabel),
      amount_(new NumberInput(i18n::tr("amount"), QStringLiteral("amount"), false)),
      add_(new FilledButton(QString(), Theme::color(Theme::primary))), table_(new DataTable),
      export_(::exportButton(QStringLiteral("countExport")))
{
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(12);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(autoSync_);
    searchRow->addWidget(export_);
    column->addLayout(searchRow);

    suggestions_->setObjectName(QStringLiteral("countSuggestions"));
    suggestions_->setCursor(Qt::PointingHandCursor);
    // The height is fixed at 6 * 48 = 288 pixels, so the table below is pushed down by the same
    // amount for one match as for many.
    suggestions_->setFixedHeight(suggestionRows * 48);
    suggestions_->hide();
    column->addWidget(suggestions_);

    panel_->setObjectName(QStringLiteral("countPanel"));
    auto* panelLayout = new QHBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->addWidget(panelName_);
    texts->addWidget(panelStock_);
    panelLayout->addLayout(texts, 1);
    panelLayout->addWidget(amount_, 1);
    add_->setObjectName(QStringLiteral("countAdd"));
    add_->setFixedSize(addButtonSize, addButtonSize);
    add_->setIcon(TintedIcon::icon(QStringLiteral("plus"), Qt::white, QSize(22, 22)));
    add_->setIconSize(QSize(22, 22));
    panelLayout->addWidget(add_);
    panel_->hide();
    column->addWidget(panel_, 0, Qt::AlignLeft);

    table_->setObjectName(QStringLiteral("inventoryLines"));
    column->addWidget(table_, 1);

    // With no controller the page is only laid out: nothing is connected and model_ stays null,
    // which is why redraw and mayLeave test controller_ as well.
    if (!controller_) {
        return;
    }
    InventoryController* controller = controller_;
    // The counting form of the model has name, amount before, amount after, type and the cross at
    // indices 0 to 4, so the cross lands on removeColumn. A column added before it means changing
    // that constant too.
    model_ = InventoryViewPage::linesModel(controller, true, this);
    table_->setModel(model_);

    // The controller must get the text first, because showSuggestions asks it for searchText()
    // instead of taking the text as an argument.
    connect(search_, &LineInput::changed, this, [this](const QString& text) {
        controller_->setSearchText(text);
        showSuggestions();
    });
    connect(search_, &LineInput::submitted, controller, &InventoryController::scan);
    // The row picked comes from the item's UserRole data, an index into storageRows(), and not
    // from the item's place in the list, since the matches are only some of the rows.
    connect(suggestions_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        suggestions_->hide();
        controller_->pickRow(item->data(Qt::UserRole).toInt());
    });
    connect(autoSync_, &CustomCheckbox::changed, controller, &InventoryController::setAutoSync);
    connect(amount_, &LineInput::changed, controller, &InventoryController::setAmountText);
    connect(amount_, &LineInput::submitted, controller, &InventoryController::addItems);
    connect(add_, &QPushButton::clicked, controller, &InventoryController::addItems);
    // Model rows follow the order of the count's items, so the clicked row number is also the
    // item's position. Clicks in other columns do nothing.
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == removeColumn) {
            controller_->removeItem(index.row());
        }
    });
    connect(actionButton(), &QPushButton::clicked, controller, &InventoryController::finish);
    connect(export_, &QPushButton::clicked, controller, [controller] { controller->exportLines(); });
    // The page is the context object of these connections, so they end with it and a controller
    // that lives longer cannot focus a destroyed field.
    connect(controller, &InventoryController::focusAmount, this, [this] { amount_->lineEdit()->setFocus(); });
    connect(controller, &InventoryController::focusSearch, this, [this] { search_->lineEdit()->setFocus(); });
    connect(controller, &BaseUtils::changed, this, &InventoryChangePage::redraw);
    // The controller may have reached its present state before changed was connected, so the first
    // drawing is done by hand.
    redraw();
    search_->lineEdit()->setFocus();
}

void InventoryChangePage::redraw()
{
    if (!controller_) {
        return;
    }
    const bool ready = controller_->ready();
    search_->setEnabled(ready);
    amount_->setEnabled(ready);
    add_->setEnabled(ready);
    autoSync_->setChecked(controller_->autoSync());
    // The text is written only when it differs: QLineEdit::setText moves the cursor to the end,
    // which would disturb someone typing in the middle of the field.
    if (search_->text() != controller_->searchText()) {
        search_->setText(controller_->searchText());
    }
    if (amount_->text() != controller_->amountText()) {
        amount_->setText(controller_->amountText());
    }
    const auto& chosen = controller_->chosenRow();
    panel_->setVisible(chosen.has_value());
    // The width is taken from the window at the time of this redraw: a window 1280 pixels wide
    // gives a panel of 384.
    panel_->setFixedWidth(static_cast<int>(window()->width() * panelWidthFactor));
    if (chosen) {
        const StockRow& row = controller_->storageRows().at(*chosen);
        panelName_->setText(documents::interfaceName(row.product));
        panelStock_->setText(formats::decimalText(row.amount));
    }
    // An empty search hides the list, but a filled one does not show it here, so a redraw after a
    // suggestion was clicked does not open the list again.
    if (controller_->searchText().isEmpty()) {
        suggestions_->hide();
    }
    model_->refresh();
    // Focus falls back to the search field so that the next scanned code lands there. The amount
    // field keeps its focus so that typing a quantity is not cut off, and before ready the search
    // field is disabled and could not take focus.
    if (ready && search_->lineEdit()->hasFocus() == false && !amount_->lineEdit()->hasFocus()) {
        search_->lineEdit()->setFocus();
    }
}

// Rebuilds the list from nothing on each call, with the name on the first line of an item and the
// balance on the second. No matches means the list is hidden.
void InventoryChangePage::showSuggestions()
{
    suggestions_->clear();
    const QList<int> found = controller_->suggestions(controller_->searchText());
    for (int index : found) {
        const StockRow& row = controller_->storageRows().at(index);
        auto* item = new QListWidgetItem(documents::interfaceName(row.product) + QLatin1Char('\n') +
                                         formats::decimalText(row.amount));
        item->setData(Qt::UserRole, index);
        suggestions_->addItem(item);
    }
    suggestions_->setVisible(!found.isEmpty());
}

// True lets the page be left at once. False refuses this step, and the answer to the question
// decides later whether the page goes back.
bool InventoryChangePage::mayLeave()
{
    if (!controller_ || !controller_->hasUnsentChanges()) {
        if (controller_) {
            controller_->leaveWithoutSending();
        }
        return true;
    }
    // asking_ keeps a second step back from stacking another question over the open one. The
    // callback clears it first, so after a refusal the next step asks again.
    if (!asking_) {
        asking_ = true;
        loadingController()->confirmation(
            this,
            [this](std::optional<bool> leave) {
                asking_ = false;
                // A question closed without an answer counts as a no, and the controller is tested
                // again because it may have gone while the question was open.
                if (!leave.value_or(false) || !controller_) {
                    return;
                }
                // The first step was already refused, so after a yes the page drops the unsent
                // state and goes back through the Navigator itself.
                controller_->leaveWithoutSending();
                if (auto* navigator = services().find<Navigator>()) {
                    navigator->back();
                }
            },
            i18n::tr("unsent lines"), true);
    }
    return false;
}
