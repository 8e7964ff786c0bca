/*
 * Shows a catalog member's list in a table and hands the tapped record to whoever opened the
 * sheet. Typing goes to the controller's searchProducts, and the controller's changed signal
 * resets the model so that the table rereads the list. A tap first emits the record, which open
 * stores, and then closes the frame; the stored record is passed on when the sheet closes.
 */
#include "features/catalog/ui/pickers/search_sheet.h"

#include "utils/service_locator.h"
#include "components/custom_block/custom_bottom_sheet.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/text_input.h"
#include "utils/formats.h"
#include "features/catalog/catalog_controller.h"
#include "features/home/home_controller.h"
#include "repository/models/action/storage.h"
#include "repository/models/catalog/product.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

// The controller's shown list in the sheet's columns, reread on every change of the controller.
class SearchSheetModel : public QAbstractTableModel {
public:
    SearchSheetModel(CatalogController* controller, const QList<SearchColumn>& columns, QObject* parent)
        : QAbstractTableModel(parent), controller_(controller), columns_(columns)
    {
        connect(controller, &CatalogController::changed, this, [this] {
            // The signal is taken without any detail of what changed, so the whole model is reset
            // and the view asks for rows again.
            beginResetModel();
            endResetModel();
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent means a cell, and cells in a flat table have no children.
        return parent.isValid() || !controller_ ? 0 : static_cast<int>(controller_->shownList().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Rows are read live from the controller, so an index made earlier can point past the end
        // of a list that has since become shorter.
        if (!controller_ || index.row() >= controller_->shownList().size()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return columns_.at(index.column()).text(controller_->shownList().at(index.row()));
        }
        return {};
    }

private:
    QPointer<CatalogController> controller_;
    QList<SearchColumn> columns_;
};

// Members initialise in the order the header declares them: the model copies columns_, so that
// field must be filled before model_.
SearchSheet::SearchSheet(const CatalogMember& member, const QString& hint, const QString& fieldName,
                         QList<SearchColumn> columns, QWidget* parent)
    : QWidget(parent),
      controller_(CatalogController::registerFor(member, this, &ownsController_)),
      columns_(std::move(columns)),
      search_(new TextInput(hint, fieldName, false)),
      searchRow_(new QHBoxLayout),
      list_(new QTableView),
      model_(new SearchSheetModel(controller_, columns_, this))
{
    setObjectName(QStringLiteral("searchSheet"));
    searchRow_->setSpacing(12);
    searchRow_->addWidget(search_, 1);

    list_->setObjectName(QStringLiteral("searchSheetList"));
    list_->setModel(model_);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(false);
    list_->setWordWrap(true);
    list_->setCursor(Qt::PointingHandCursor);
    list_->horizontalHeader()->hide();
    list_->verticalHeader()->hide();
    // Fixed heights: a big catalog is never measured row by row.
    int lines = 1;
    // The column that allows the most lines sets the height of every row.
    for (const SearchColumn& column : columns_) {
        lines = std::max(lines, column.lines);
    }
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With columns of 1 and 2 lines and a font 15 pixels high, each row is 16 + 2 * 15 = 46
    // pixels.
    list_->verticalHeader()->setDefaultSectionSize(16 + lines * list_->fontMetrics().height());
    list_->setMinimumHeight(300);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    column->addLayout(searchRow_);
    column->addWidget(list_, 1);

    connect(search_, &LineInput::changed, controller_.data(), &CatalogController::searchProducts);
    connect(list_, &QTableView::clicked, this, [this](const QModelIndex& index) { tap(index.row()); });

    if (ownsController_) {
        controller_->readyAfterThisTurn();
    }
}

SearchSheet::~SearchSheet()
{
    // A controller the sheet brought goes with it; a page's stays with the page.
    services().removeScope(this);
    // With a shared controller the title was not changed on the sheet's behalf, so there is
    // nothing to give back.
    if (ownsController_) {
        if (auto* home = services().find<HomeController>()) {
            home->setTitle(pageTitle_);
        }
    }
}

QString SearchSheet::currentTitle()
{
    auto* home = services().find<HomeController>();
    return home ? home->title() : QString();
}

void SearchSheet::open(QWidget* parent, SearchSheet* sheet, QObject* context,
                       std::function<void(const CatalogRecord&)> picked)
{
    // Shared by the tap handler and the close handler, which both outlive this call. It stays
    // empty when the sheet closes without a tap, and picked is then not called.
    auto chosen = std::make_shared<std::optional<CatalogRecord>>();
    connect(sheet, &SearchSheet::tapped, sheet, [chosen](const CatalogRecord& record) { *chosen = record; });
    CustomBottomSheet::customBottomSheet(parent, sheet, context,
                                         [chosen, picked = std::move(picked)](const QVariant&) {
                                             if (*chosen && picked) {
                                                 picked(**chosen);
                                             }
                                         });
}

void SearchSheet::tap(int row)
{
    // Callers may pass any row, so one outside the shown list is ignored and the sheet stays open.
    if (!controller_ || row < 0 || row >= controller_->shownList().size()) {
        return;
    }
    // Emitting comes before closing: the handler in open must have copied the record by the time
    // the close handler looks for it.
    emit tapped(controller_->shownList().at(row));
    DialogFrame::close(this, true);
}

void SearchSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

// Splits the viewport's width by the columns' stretch: 600 pixels at 3 and 1 give 450 and 150.
// Multiplying before dividing keeps the integer shares from falling to zero; a remainder stays
// unused, as 500 over three equal columns gives 166 each and leaves 2. No columns, or stretches
// that sum to zero, skip the division.
void SearchSheet::fitColumns()
{
    int shares = 0;
    for (const SearchColumn& column : columns_) {
        shares += column.stretch;
    }
    const int width = list_->viewport()->width();
    for (int index = 0; index < columns_.size() && shares > 0; ++index) {
        list_->setColumnWidth(index, width * columns_.at(index).stretch / shares);
    }
}

QString storageBalance(const CatalogRecord& record)
{
    const Product& product = record.as<Product>();
    if (!product.storage) {
        return {};
    }
    // An amount of 12 with a default of 5 shows 7; an amount below the default gives a negative
    // balance.
    return formats::formattedNumber(product.storage->amount - product.storage->defaultAmount);
}
