/*
 * Shows the chosen branch's categories as tabs and its entries as tiles, and hands the user's
 * actions to the controller. The controller's changed signal runs redraw, which joins all that is
 * shown into one text key and compares it with the last one. A different key builds tabs and tiles
 * anew; an equal key only sets the switches again. The tiles' handlers rely on this, since some of
 * them remember an entry by its index in the controller's shown list.
 */
#include "features/front/menu/ui/menu_page.h"

#include "config/globals.h"
#include "components/button/remove_button.h"
#include "components/input/toggle_switch.h"
#include "features/catalog/products/product_texts.h"
#include "features/front/menu/menu_controller.h"
#include "features/front/menu/ui/menu_dialog.h"
#include "features/front/ui/filial_filter.h"
#include "features/front/ui/front_tile.h"
#include "features/front/ui/tile_wrap.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int tileHeight = 230;
constexpr int pictureHeight = 110;
constexpr int addTileHeight = 200;
// A tenth of the window, but room enough for the switch and the delete button over the picture.
constexpr int narrowestTile = 150;

} // namespace

// The body is made before the delegated constructor runs, because both MainLayout and the column
// laid out there need the same widget.
MenuPage::MenuPage(QWidget* parent) : MenuPage(new QWidget, parent) {}

MenuPage::MenuPage(QWidget* body, QWidget* parent) : MainLayout(body, nullptr, parent)
{
    // A fresh controller each visit, registered after the frame so that it finds the title to set.
    controller_ = services().put(std::make_unique<MenuController>(), false, this);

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

    // Tabs, divider and tiles share one parent, so redraw can hide them together while no branch
    // is chosen.
    branchView_ = new QWidget;
    auto* branchColumn = new QVBoxLayout(branchView_);
    branchColumn->setContentsMargins(0, 0, 0, 0);
    branchColumn->setSpacing(12);
    auto* tabs = new QWidget;
    tabs->setObjectName(QStringLiteral("categoryTabs"));
    tabRow_ = new QHBoxLayout(tabs);
    tabRow_->setContentsMargins(0, 0, 0, 0);
    tabRow_->setSpacing(4);
    // This stretch stays the last item of the row: rebuild inserts each tab just before it, which
    // keeps the tabs together at the left.
    tabRow_->addStretch(1);
    auto* tabScroll = new QScrollArea;
    tabScroll->setObjectName(QStringLiteral("categoryScroll"));
    tabScroll->setWidgetResizable(true);
    tabScroll->setFrameShape(QFrame::NoFrame);
    // The strip has a fixed height and no vertical bar, so tabs that do not fit are reached by
    // scrolling sideways.
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setFixedHeight(52);
    tabScroll->setWidget(tabs);
    branchColumn->addWidget(tabScroll);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setObjectName(QStringLiteral("divider"));
    branchColumn->addWidget(divider);
    auto* tiles = new QWidget;
    tiles->setObjectName(QStringLiteral("menuTiles"));
    wrap_ = new TileWrap(tiles);
    wrap_->setContentsMargins(0, 0, 0, 0);
    branchColumn->addWidget(tiles);
    column->addWidget(branchView_);
    column->addStretch(1);

    // Connected after the widgets exist, since redraw uses the filter, the branch view, the tab
    // row and the tile layout.
    connect(controller_.data(), &MenuController::changed, this, &MenuPage::redraw);
    connect(controller_.data(), &MenuController::dialogWanted, this,
            [this](bool editing) { MenuDialog::open(this, controller_, editing); });
    // The first call always builds: shown_ is still empty, while a key holds at least its
    // separators. It also creates the add tile.
    redraw();
}

DropdownInput* MenuPage::filialInput() const
{
    return filter_->input();
}

QToolButton* MenuPage::clearButton() const
{
    return filter_->clearButton();
}

// Reads the controller without a check, so the caller has to make sure it still exists, as redraw
// does. A missing branch or category is written as -1. The language is part of the key because the
// captions depend on it.
QString MenuPage::shownKey() const
{
    QStringList key{QString::number(controller_->filialId().value_or(-1)),
                    QString::number(controller_->categoryId().value_or(-1)), globals().lang};
    for (const MenuCategory& category : controller_->shownCategories()) {
        key << QString::number(category.id) << category.nameUz << category.nameRu << category.nameEn;
    }
    for (const Menu& entry : controller_->shownMenus()) {
        key << QString::number(entry.id) << entry.status << QString::number(entry.price)
            << QString::number(entry.product.id) << interfaceName(entry.product) << entry.product.image.value_or(QString());
    }
    // The separator keeps neighbouring values apart: without it, the ids 1 and 23 would give the
    // same text as 12 and 3.
    return key.join(QChar(0x1F));
}

void MenuPage::redraw()
{
    if (!controller_) {
        return;
    }
    filter_->setFilial(controller_->filialId());
    branchView_->setVisible(controller_->filialId().has_value());
    const QString now = shownKey();
    // The key includes each entry's status, so a status that has changed in the list leads to a
    // rebuild. If the list still has the old status, the key is equal and only the loop below puts
    // a flipped switch back.
    if (now != shown_) {
        shown_ = now;
        rebuild();
        return;
    }
    // The switches show what the server holds, whatever the user flipped.
    const QList<Menu>& entries = controller_->shownMenus();
    for (int index = 0; index < switches_.size() && index < entries.size(); ++index) {
        // With signals on, setting the switch back could emit toggled, and switchStatus would send
        // another change to the server.
        const QSignalBlocker quiet(switches_.at(index));
        switches_.at(index)->setChecked(entries.at(index).status == QLatin1String("active"));
    }
}

// Replaces all tabs and tiles. The three lists are emptied along with the widgets so that they do
// not keep pointers to deleted ones.
void MenuPage::rebuild()
{
    // A rebuild can start from a click on one of these tabs, so they are deleted later, not inside
    // their own signal. They are hidden at once because they remain in the row until then.
    for (QPushButton* tab : std::as_const(tabs_)) {
        tab->hide();
        tab->deleteLater();
    }
    tabs_.clear();
    for (const MenuCategory& category : controller_->shownCategories()) {
        auto* tab = new QPushButton(LocalizedNames{category.nameUz, category.nameRu, category.nameEn}.inInterfaceLanguage());
        tab->setObjectName(QStringLiteral("categoryTab"));
        tab->setCursor(Qt::PointingHandCursor);
        // With no category chosen the comparison is false for each tab, so none is marked.
        tab->setProperty("chosen", controller_->categoryId() == category.id);
        connect(tab, &QPushButton::clicked, this, [this, id = category.id] {
            if (controller_) {
                // The chosen tab again chooses no category: the branch's every entry.
                controller_->selectMenuCategory(controller_->categoryId() == id ? std::nullopt : std::optional(id));
            }
        });
        tabRow_->insertWidget(tabRow_->count() - 1, tab);
        tabs_.append(tab);
    }

    wrap_->clear();
    tiles_.clear();
    switches_.clear();
    // Measured only when the tiles are built. A window 1920 wide gives 192, one 1200 wide would
    // give 120 and is raised to 150.
    const int width = std::max(window()->width() / 10, narrowestTile);
    addTile_ = FrontTile::addTile(QSize(width, addTileHeight));
    connect(addTile_, &FrontTile::tapped, controller_.data(), &MenuController::routeToCreate);
    wrap_->addWidget(addTile_);
    const QList<Menu>& entries = controller_->shownMenus();
    for (int index = 0; index < entries.size(); ++index) {
        const Menu& entry = entries.at(index);
        auto* tile = new FrontTile(QSize(width, tileHeight), pictureHeight);
        tile->setPicture(entry.product.image);
        tile->addLine(interfaceName(entry.product), QStringLiteral("tileName"));
        tile->addLine(formats::decimalText(entry.price), QStringLiteral("tilePrice"));
        // Editing and switching go by the index in the shown list. It stays right because the key
        // holds the ids in order: entries added, removed or moved change the key, and the redraw
        // that follows makes new handlers.
        connect(tile->addButton(i18n::tr("Edit")), &QPushButton::clicked, this, [this, index] {
            if (controller_) {
                controller_->routeToEdit(index);
            }
        });
        ToggleSwitch* toggle = tile->addSwitch(entry.status == QLatin1String("active"));
        connect(toggle, &ToggleSwitch::toggled, this, [this, index] {
            if (controller_) {
                controller_->switchStatus(index);
            }
        });
        // Deleting goes by the entry's id, copied into the handler, and so does not depend on its
        // place in the list.
        connect(tile->addRemove(), &QPushButton::clicked, this, [this, id = entry.id] {
            if (controller_) {
                controller_->deleteMenu(id);
            }
        });
        // Appended in the order of the entries, so that redraw can pair switch and entry by the
        // same index.
        switches_.append(toggle);
        tiles_.append(tile);
        wrap_->addWidget(tile);
    }
}

// Each time the route's builder runs it makes a new page, and with it a new controller: branch and
// category start unchosen.
void registerMenuPages(Router& router)
{
    router.registerPage(QStringLiteral("/menu"), [](const RouteMatch&, const QVariantMap&) { return new MenuPage; });
}
