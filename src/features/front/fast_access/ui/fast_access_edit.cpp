/*
 * Draws the chosen branch's entries as a grid of fixed-size tiles and passes clicks on to the
 * controller. The page holds no entries itself: a click calls the controller, its changed signal
 * runs redraw, and redraw builds all the tiles anew from shownList, with the adding tile last.
 * Tile handlers therefore carry an index into that list, which holds until the next redraw.
 * Placement is a separate step, repeated without rebuilding when the board's width allows another
 * number of tiles to a row.
 */
#include "features/front/fast_access/ui/fast_access_edit.h"

#include "components/button/secondary_button.h"
#include "components/button/remove_button.h"
#include "components/custom_block/remote_picture.h"
#include "components/theme/theme.h"
#include "features/catalog/products/product_texts.h"
#include "features/catalog/products/ui/search_products.h"
#include "features/catalog/ui/pickers/search_stuff.h"
#include "features/front/fast_access/fast_access_controller.h"
#include "features/warehouse/ui/filial_screen.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Tiles of one width, as many to a row as the board holds (five on a window 1024 wide): a board of
// a fixed count of columns ran off a narrow window.
constexpr int tileWidth = 200;
constexpr int tileHeight = 170;
constexpr int tileGap = 16;

// A tile that tells its page when it is pressed.
class Tile : public QFrame {
public:
    // The function may be empty, as it is for the adding tile; a click on such a tile itself then
    // does nothing.
    explicit Tile(std::function<void()> pressed) : pressed_(std::move(pressed))
    {
        setObjectName(QStringLiteral("fastAccessTile"));
        setFixedSize(tileWidth, tileHeight);
        setCursor(Qt::PointingHandCursor);
        setFrameShape(QFrame::StyledPanel);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // As with a button, letting go outside the tile cancels the press. The handler may lead to
        // a redraw that drops this very tile; redraw uses deleteLater, so the tile is still alive
        // when the call returns.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && pressed_) {
            pressed_();
        }
    }

private:
    std::function<void()> pressed_;
};

} // namespace

// The body and the save button are made before the base class is constructed, because MainLayout
// takes both in its constructor; the private constructor then fills the body.
FastAccessEdit::FastAccessEdit(QWidget* parent)
    : FastAccessEdit(new QWidget, roundButton(QStringLiteral("check"), QStringLiteral("saveFastAccess")), parent)
{}

FastAccessEdit::FastAccessEdit(QWidget* body, QPushButton* save, QWidget* parent)
    : MainLayout(body, save, parent), save_(save)
{
    controller_ = services().put(std::make_unique<FastAccessController>(), false, this);
    // This runs before changed is connected, so the page draws nothing for it; the redraw at the
    // end of the constructor shows the result.
    controller_->reapplyFilial();

    filialButton_ = roundButton(QStringLiteral("list"), QStringLiteral("pickFilial"));
    filial_ = new QLabel;
    filial_->setObjectName(QStringLiteral("filialName"));
    auto* branchRow = new QHBoxLayout;
    branchRow->setSpacing(12);
    branchRow->addWidget(filialButton_);
    branchRow->addWidget(filial_, 1);

    board_ = new QWidget;
    board_->setObjectName(QStringLiteral("fastAccessBoard"));
    grid_ = new QGridLayout(board_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(tileGap);
    grid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The board gets its real width only when it is laid out, after the first redraw, so its
    // resize events are watched to place the tiles again.
    board_->installEventFilter(this);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 96);
    column->setSpacing(16);
    column->addLayout(branchRow);
    column->addWidget(board_);
    column->addStretch(1);

    FastAccessController* controller = controller_;
    // The controller is the context object of this connection, so Qt drops the connection when the
    // controller is destroyed and the captured plain pointer is not used after that.
    connect(filialButton_, &QPushButton::clicked, controller, [this, controller] {
        FilialScreen::open(this, controller, [controller](const Filial& filial) { controller->selectFilial(filial); });
    });
    connect(save_, &QPushButton::clicked, controller, &FastAccessController::edit);
    connect(controller, &FastAccessController::changed, this, &FastAccessEdit::redraw);
    redraw();
}

QWidget* FastAccessEdit::pickButtons(std::function<void(const Product&)> chosen, QWidget* extra)
{
    // Two rows, the stuff's button alone on the width of the tile: its name is the longer one
    // ("Yarim tayyor mahsulot"). A name that still does not fit ends in "…", whole in the tooltip.
    auto* row = new QWidget;
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* products = new SecondaryButton(i18n::tr("products"), Theme::color(Theme::primary));
    products->setObjectName(QStringLiteral("pickProducts"));
    auto* stuff = new SecondaryButton(i18n::tr("stuff"), Theme::color(Theme::primary));
    stuff->setObjectName(QStringLiteral("pickStuff"));
    auto* first = new QHBoxLayout;
    first->setSpacing(4);
    for (SecondaryButton* button : {products, stuff}) {
        button->setElidesLabel(true);
    }
    first->addWidget(products, 1);
    if (extra) {
        first->addWidget(extra);
    }
    layout->addLayout(first);
    layout->addWidget(stuff);
    const QPointer<FastAccessController> controller = controller_;
    // Both buttons share this opener. It is copied into their click handlers together with
    // `chosen`, so it stays usable after this method returns; a new sheet is made for each click.
    const auto open = [this, controller, chosen](SearchSheet* sheet) {
        SearchSheet::open(this, sheet, controller, [chosen](const CatalogRecord& record) {
            chosen(record.as<Product>());
        });
    };
    connect(products, &QPushButton::clicked, this, [open] { open(new SearchProducts); });
    connect(stuff, &QPushButton::clicked, this, [open] { open(new SearchStuff); });
    return row;
}

QWidget* FastAccessEdit::entryTile(int index)
{
    const FastAccess& entry = controller_->shownList().at(index);
    // With no tile selected the optional is empty and compares unequal to every index, so no tile
    // gets the remove and pick buttons.
    const bool isSelected = controller_->selectedTile() == index;
    FastAccessController* controller = controller_;
    // The handlers capture the index and not the entry: the reference above points into the
    // controller's list and is good only while the tile is being built.
    auto* tile = new Tile([controller, index] { controller->selected(index); });
    tile->setProperty("selected", isSelected);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    if (isSelected) {
        auto* remove = new RemoveButton;
        remove->setObjectName(QStringLiteral("removeTile"));
        connect(remove, &QPushButton::clicked, controller, [controller, index] { controller->removeProduct(index); });
        layout->addWidget(pickButtons([controller, index](const Product& item) { controller->replaceProduct(index, item); },
                                      remove));
    }
    // The picture shrinks from 100 to 36 pixels in height on the selected tile, because two rows
    // of buttons share the same fixed 170 pixels.
    auto* picture = new RemotePicture(QSize(120, isSelected ? 36 : 100));
    picture->setAddress(entry.product.image);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    auto* name = new QLabel(fastAccessItemName(entry));
    name->setObjectName(QStringLiteral("tileName"));
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignHCenter);
    layout->addWidget(name);
    return tile;
}

QWidget* FastAccessEdit::addingTile()
{
    FastAccessController* controller = controller_;
    auto* tile = new Tile({});
    tile->setObjectName(QStringLiteral("fastAccessAdd"));
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pickButtons([controller](const Product& item) { controller->addProduct(item); }));
    auto* plus = new QLabel(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("addPlus"));
    plus->setAlignment(Qt::AlignCenter);
    QFont font = plus->font();
    font.setPointSize(40);
    plus->setFont(font);
    // The sign takes what the buttons leave, so they are never pushed out of the tile.
    plus->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    layout->addWidget(plus, 1);
    return tile;
}

void FastAccessEdit::redraw()
{
    // The QPointer is null once the controller has been destroyed, and there is then nothing to
    // draw from.
    if (!controller_) {
        return;
    }
    filial_->setText(controller_->filial() ? ::filialName(*controller_->filial()) : QString());
    // Old tiles are hidden at once and deleted when control is back in the event loop. Until then
    // they may still sit in the grid, where a hidden widget takes no room beside the new tiles.
    for (QWidget* tile : tiles_) {
        // A tile's own button may be in the middle of its click.
        tile->hide();
        tile->deleteLater();
    }
    tiles_.clear();
    for (int index = 0; index < controller_->shownList().size(); ++index) {
        tiles_.append(entryTile(index));
    }
    tiles_.append(addingTile());
    placeTiles();
}

int FastAccessEdit::tilesPerRow() const
{
    // A row of n tiles needs n * 200 + (n - 1) * 16 pixels; adding one gap to the board's width
    // lets each tile count as 216. A board 848 wide gives 864 / 216 = 4, one of 847 gives 3. The
    // minimum of 1 also keeps placeTiles from dividing by zero on a board not yet laid out.
    return std::max(1, (board_->width() + tileGap) / (tileWidth + tileGap));
}

// Takes every tile out of the grid before adding any, so that none is left in a cell of the former
// arrangement. With 4 to a row, index 5 goes to row 1, column 1. Removing a new tile that is not
// in the grid yet does nothing.
void FastAccessEdit::placeTiles()
{
    placedPerRow_ = tilesPerRow();
    for (QWidget* tile : tiles_) {
        grid_->removeWidget(tile);
    }
    for (int index = 0; index < tiles_.size(); ++index) {
        grid_->addWidget(tiles_.at(index), index / placedPerRow_, index % placedPerRow_);
    }
}

bool FastAccessEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Most resizes leave the count as it was; comparing it with the one last used avoids laying
    // the grid out again for each of them, including those that placing the tiles causes itself.
    if (watched == board_ && event->type() == QEvent::Resize && tilesPerRow() != placedPerRow_) {
        placeTiles();
    }
    return MainLayout::eventFilter(watched, event);
}
