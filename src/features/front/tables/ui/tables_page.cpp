/*
 * Shows the tables as tiles after an add tile and opens the dialog in which one is created or
 * edited. The controller's changed signal runs redraw, which builds the tiles again only if the
 * language or the shown tables' ids or names differ from last time. The dialog puts the shared
 * form view between a title and its buttons and starts the controller's create or edit. It closes
 * on cancel or when the controller emits saved.
 */
#include "features/front/tables/ui/tables_page.h"

#include "components/button/dialog_buttons.h"
#include "components/button/filled_button.h"
#include "components/button/remove_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "config/globals.h"
#include "features/catalog/ui/catalog_form_view.h"
#include "features/front/tables/tables_controller.h"
#include "features/front/ui/filial_filter.h"
#include "features/front/ui/front_tile.h"
#include "features/front/ui/tile_wrap.h"
#include "screen/router.h"
#include "utils/translations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int tileHeight = 150;
// A tenth of the window, but room enough for a name beside the delete button.
constexpr int narrowestTile = 120;

} // namespace

// The body is made first because both MainLayout and the layout filled in the delegated
// constructor need it.
TablesPage::TablesPage(QWidget* parent) : TablesPage(new QWidget, parent) {}

TablesPage::TablesPage(QWidget* body, QWidget* parent) : MainLayout(body, nullptr, parent)
{
    // A fresh controller each visit, registered after the frame so that it finds the title to set.
    controller_ = qobject_cast<TablesController*>(CatalogController::registerFor(TablesController::member(), this));

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    filter_ = new FilialFilter;
    column->addWidget(filter_);
    connect(filter_, &FilialFilter::chosen, this, [this](std::optional<int> filialId) {
        if (controller_) {
            controller_->selectFilial(filialId);
        }
    });
    connect(filter_, &FilialFilter::cleared, this, [this] {
        if (controller_) {
            controller_->clearFilter();
        }
    });
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("tableTiles"));
    wrap_ = new TileWrap(tiles);
    wrap_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tiles);
    column->addStretch(1);

    // Connected once the filter and the tile layout exist, since redraw uses both. The direct call
    // below shows the add tile without waiting for a first signal.
    connect(controller_.data(), &TablesController::changed, this, &TablesPage::redraw);
    connect(controller_.data(), &TablesController::dialogWanted, this,
            [this](bool editing) { TableDialog::open(this, controller_, editing); });
    redraw();
}

DropdownInput* TablesPage::filialInput() const
{
    return filter_->input();
}

QToolButton* TablesPage::clearButton() const
{
    return filter_->clearButton();
}

// A widget gets a show event each time it is shown again, so readySent_ makes sure the controller
// is told only once.
void TablesPage::showEvent(QShowEvent* event)
{
    MainLayout::showEvent(event);
    if (!readySent_ && controller_) {
        readySent_ = true;
        controller_->readyAfterThisTurn();
    }
}

void TablesPage::redraw()
{
    if (!controller_) {
        return;
    }
    filter_->setFilial(controller_->filialId());
    // Only what the tiles show, and the ids their handlers use, go into the key. The branch is
    // left out: if two choices give the same tables, the tiles can stay.
    QStringList key{globals().lang};
    for (const CatalogRecord& record : controller_->shownList()) {
        const Tables& table = record.as<Tables>();
        key << QString::number(table.id) << table.nameUz << table.nameRu << table.nameEn;
    }
    // The separator keeps neighbouring values from running together, as the names "ab" and "c"
    // would with "a" and "bc".
    const QString now = key.join(QChar(0x1F));
    // Without tables the key is the language alone, which could equal the empty initial shown_.
    // Checking addTile_ makes sure the first call still builds the add tile.
    if (now == shown_ && addTile_) {
        return;
    }
    shown_ = now;
    wrap_->clear();
    tiles_.clear();
    // Measured only when the tiles are built: a window 1600 wide gives 160, one 1000 wide would
    // give 100 and is raised to 120.
    const int width = std::max(window()->width() / 10, narrowestTile);
    addTile_ = FrontTile::addTile(QSize(width, tileHeight));
    connect(addTile_, &FrontTile::tapped, controller_.data(), &TablesController::routeToCreate);
    wrap_->addWidget(addTile_);
    const QList<CatalogRecord>& shown = controller_->shownList();
    for (int index = 0; index < shown.size(); ++index) {
        const Tables& table = shown.at(index).as<Tables>();
        auto* tile = new FrontTile(QSize(width, tileHeight), 0);
        QLabel* name = tile->addLine(LocalizedNames{table.nameUz, table.nameRu, table.nameEn}.inInterfaceLanguage(),
                                     QStringLiteral("tileName"));
        // The name takes the free room of the tile, which is given a picture height of 0.
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The index matches the shown list for as long as the tile exists between redraws: the key
        // holds the ids in order, so another set or order of tables brings new tiles.
        connect(tile, &FrontTile::tapped, this, [this, index] {
            if (controller_) {
                controller_->routeToEdit(index);
            }
        });
        // Deleting uses the id, copied here because table refers into the controller's list, which
        // may change before the click.
        connect(tile->addRemove(), &QPushButton::clicked, this, [this, id = table.id] {
            if (controller_) {
                controller_->deleteTable(id);
            }
        });
        tiles_.append(tile);
        wrap_->addWidget(tile);
    }
}

void TableDialog::open(QWidget* parent, TablesController* controller, bool editing)
{
    Modal* modal = Modal::customDialog(parent, new TableDialog(controller, editing), editing ? 0.8 : 0.5, parent,
                                       [](const QVariant&) {}, editing ? 0.8 : 0.9);
    // Leaving by a press outside would skip the clearing that the cancel button does, and the form
    // would keep what was typed.
    modal->setDismissable(false);
}

TableDialog::TableDialog(TablesController* controller, bool editing, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("tableDialog"));
    auto* title = new QLabel(i18n::tr(editing ? "tables edit" : "tables create"));
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto* form = new CatalogFormView(TablesController::member(), editing ? Page::edit : Page::create);
    auto* buttons = new DialogButtons;
    // The column has no side margins, so that the form view can use the full width; the buttons
    // bring their own.
    buttons->layout()->setContentsMargins(24, 0, 24, 24);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 24, 0, 0);
    column->setSpacing(8);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(form, 1);
    column->addWidget(buttons);

    // The form is emptied and the change announced before closing. The page's branch is kept
    // outside the form and is not touched. The dialog closes even if the controller is already
    // gone.
    connect(buttons->cancel(), &QPushButton::clicked, this, [this] {
        if (controller_) {
            controller_->clearData();
            controller_->update();
        }
        DialogFrame::close(this);
    });
    // Only starts the request. The dialog stays open until saved arrives, so the input is still
    // there if the save does not go through.
    connect(buttons->save(), &QPushButton::clicked, this, [this, editing] {
        if (!controller_) {
            return;
        }
        if (editing) {
            controller_->edit();
        } else {
            controller_->create();
        }
    });
    // The dialog is the context of the connection, which therefore ends with it; a later saved
    // cannot reach a deleted dialog.
    connect(controller, &TablesController::saved, this, [this] { DialogFrame::close(this, true); });
}

// Each time the route's builder runs it makes a new page, which registers its own controller and
// starts without a branch filter.
void registerTablesPages(Router& router)
{
    router.registerPage(QStringLiteral("/tables"), [](const RouteMatch&, const QVariantMap&) { return new TablesPage; });
}
