/*
 * Shows the storage rows of a StorageController in a table and reports the one that is tapped. The
 * search text goes to the controller, which changes its shown list and signals it, and the model
 * then makes the table read that list again. A tap emits the row first and closes the sheet
 * second; open relies on this order, because it stores the row on the signal and delivers it when
 * the sheet has closed. The controller can belong to the page or to the sheet, which decides who
 * starts it and when it goes.
 */
#include "features/warehouse/ui/storage_screen.h"

#include "components/custom_block/custom_bottom_sheet.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/text_input.h"
#include "features/warehouse/storage/storage_controller.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

// A thin table over the controller's shown list. It copies no rows, so both the row count and the
// cells are read from the controller on each call, and a controller that is gone gives an empty
// table.
class StorageScreenModel : public QAbstractTableModel {
public:
    StorageScreenModel(StorageController* controller, bool withLevel, QObject* parent)
        : QAbstractTableModel(parent), controller_(controller), withLevel_(withLevel)
    {
        // The list lives in the controller and has already changed, so the reset has nothing to do
        // in between; it only makes the view drop what it knew and ask again.
        connect(controller, &StorageController::changed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !controller_ ? 0 : static_cast<int>(controller_->shownList().size());
    }
    // The flag counts as 0 or 1, which gives four columns without the level and five with it.
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4 + withLevel_; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The list can shrink before the view hears of the reset, so a row past its end gives an
        // empty cell.
        if (role != Qt::DisplayRole || !controller_ || index.row() >= controller_->shownList().size()) {
            return {};
        }
        const Storage& row = controller_->shownList().at(index.row());
        // Skips the level when it is not shown: column 3 becomes case 4, the unit, while 0 to 2
        // stay as they are. With the level, 3 is the level and 4 the unit. The same shift in
        // headerData keeps titles over their cells.
        const int column = index.column() >= 3 && !withLevel_ ? index.column() + 1 : index.column();
        switch (column) {
        case 0:
            return QString::number(row.id);
        case 1:
            return balanceName(row);
        case 2:
            return formats::decimalText(row.amount);
        case 3:
            return formats::decimalText(row.defaultAmount);
        default:
            return balanceUnit(row);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        const int column = section >= 3 && !withLevel_ ? section + 1 : section;
        switch (column) {
        case 0:
            return QStringLiteral("№");
        case 1:
            return i18n::tr("name");
        case 2:
            return i18n::tr("amount");
        case 3:
            return i18n::tr("must be");
        default:
            return i18n::tr("measurement");
        }
    }

private:
    QPointer<StorageController> controller_;
    bool withLevel_;
};

StorageScreen::StorageScreen(std::optional<int> filialId, QWidget* parent)
    : QWidget(parent), search_(new TextInput(i18n::tr("enter name"), QStringLiteral("product_name"), false)),
      list_(new QTableView)
{
    setObjectName(QStringLiteral("storageScreen"));
    // Must be asked before put, which registers a controller and would make the answer always
    // false.
    const bool created = !services().isRegistered<StorageController>();
    auto controller = std::make_unique<StorageController>();
    // The page under the sheet keeps its own title.
    controller->setTitled(false);
    controller_ = services().put(std::move(controller), false, this);
    // Only whether a branch was given counts here: it switches the level column on.
    model_ = new StorageScreenModel(controller_, filialId.has_value(), this);

    list_->setObjectName(QStringLiteral("storageScreenList"));
    list_->setModel(model_);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(false);
    list_->setCursor(Qt::PointingHandCursor);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows, the text line plus 16 pixels: a font 17 high gives rows of
    // 33.
    list_->verticalHeader()->setDefaultSectionSize(16 + list_->fontMetrics().height());
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setMinimumHeight(300);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    column->addWidget(search_);
    column->addWidget(list_, 1);

    connect(search_, &LineInput::changed, controller_.data(), &StorageController::searchProducts);
    connect(list_, &QTableView::clicked, this, [this](const QModelIndex& index) { tap(index.row()); });
    // A controller that was already registered is started by its page, so only a new one is
    // started here. The zero timer lets the constructor finish first, and does nothing if the
    // controller is destroyed before it fires.
    if (created) {
        QTimer::singleShot(0, controller_.data(), [controller = controller_.data()] { controller->onReady(); });
    }
}

StorageScreen::~StorageScreen()
{
    // A controller the sheet brought goes with it; a page's stays with the page.
    services().removeScope(this);
}

void StorageScreen::open(QWidget* parent, std::optional<int> filialId, QObject* context,
                         std::function<void(const Storage&)> picked)
{
    auto* screen = new StorageScreen(filialId);
    // Shared by the two callbacks below. It holds a copy of the row, since the controller's list
    // may change or go before the sheet has closed.
    auto chosen = std::make_shared<std::optional<Storage>>();
    connect(screen, &StorageScreen::tapped, screen, [chosen](const Storage& row) { *chosen = row; });
    // The result of the sheet is not looked at: an empty chosen already means that it closed
    // without a tap.
    CustomBottomSheet::customBottomSheet(parent, screen, context,
                                         [chosen, picked = std::move(picked)](const QVariant&) {
                                             if (*chosen && picked) {
                                                 picked(**chosen);
                                             }
                                         });
}

void StorageScreen::tap(int row)
{
    // Besides a row out of range, this covers a controller that was destroyed while the sheet was
    // open.
    if (!controller_ || row < 0 || row >= controller_->shownList().size()) {
        return;
    }
    // Emit before closing, or the closing callback in open would find no row.
    emit tapped(controller_->shownList().at(row));
    DialogFrame::close(this, true);
}
