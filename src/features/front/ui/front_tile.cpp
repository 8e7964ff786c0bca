/*
 * Builds a fixed-size tile from a vertical column of picture, text lines and button, with two
 * optional controls floating over the top corners. The column is managed by the layout; the
 * floating controls are not, so placeOverlays positions them when they are added and again on each
 * resize. A picture arrives through the shared cache's callback, which is checked against the
 * address wanted last before showPicture draws it or the fallback image.
 */
#include "features/front/ui/front_tile.h"

#include "components/button/remove_button.h"
#include "components/custom_block/remote_picture.h"
#include "components/input/toggle_switch.h"
#include "utils/assets.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

constexpr int overlayMargin = 6;

// The picture scaled to cover the box and cut to it at the middle.
QPixmap cropped(const QPixmap& picture, QSize box, qreal ratio)
{
    const QSize pixels = box * ratio;
    QPixmap scaled = picture.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    scaled = scaled.copy((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2,
                         pixels.width(), pixels.height());
    // Set last, because the scaling and cutting above count in device pixels; from here the pixmap
    // measures as box again.
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

// Fits the whole drawing inside the box instead of cutting it: at ratio 1 a square drawing in a
// 200x100 box becomes 100x100 and starts at x = 50. The rest stays transparent.
QPixmap noImage(QSize box, qreal ratio)
{
    QSvgRenderer renderer(Assets::image(QStringLiteral("no_image")));
    QPixmap picture(box * ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSizeF size = renderer.defaultSize();
    size.scale(QSizeF(box * ratio), Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF((box.width() * ratio - size.width()) / 2,
                                             (box.height() * ratio - size.height()) / 2),
                                     size));
    // The painter must let go of the pixmap before it is changed and returned.
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace

FrontTile::FrontTile(QSize size, int pictureHeight, QWidget* parent) : QFrame(parent), column_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("frontTile"));
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    column_->setContentsMargins(0, 0, 0, 8);
    column_->setSpacing(4);
    // A height of zero or less leaves picture_ null, and setPicture then does nothing.
    if (pictureHeight > 0) {
        picture_ = new QLabel;
        picture_->setObjectName(QStringLiteral("tilePicture"));
        picture_->setFixedSize(size.width(), pictureHeight);
        picture_->setAlignment(Qt::AlignCenter);
        column_->addWidget(picture_);
    }
}

FrontTile* FrontTile::addTile(QSize size, QWidget* parent)
{
    auto* tile = new FrontTile(size, 0, parent);
    tile->setObjectName(QStringLiteral("addTile"));
    auto* plus = new QLabel(QStringLiteral("+"));
    plus->setObjectName(QStringLiteral("addTilePlus"));
    plus->setAlignment(Qt::AlignCenter);
    QFont font = plus->font();
    font.setPixelSize(64);
    plus->setFont(font);
    tile->column_->addWidget(plus, 1);
    return tile;
}

void FrontTile::setPicture(const std::optional<QString>& address)
{
    if (!picture_) {
        return;
    }
    // No address and an empty one are treated alike. Storing the empty string also makes an answer
    // still on its way for an earlier address fail the comparison below.
    address_ = address.value_or(QString());
    if (address_.isEmpty()) {
        showPicture(QPixmap());
        return;
    }
    // A tile may be given another address before the first answer comes; asked keeps the address
    // of this request, so a late answer cannot replace the newer picture.
    PictureCache::shared().load(address_, this, [this, asked = address_](const QPixmap& picture) {
        if (asked == address_) {
            showPicture(picture);
        }
    });
}

// Needs picture_ to exist, which setPicture checks first. A null picture selects the fallback
// image.
void FrontTile::showPicture(const QPixmap& picture)
{
    const qreal ratio = devicePixelRatioF();
    noImage_ = picture.isNull();
    picture_->setPixmap(noImage_ ? noImage(picture_->size(), ratio) : cropped(picture, picture_->size(), ratio));
}

QLabel* FrontTile::addLine(const QString& text, const QString& name)
{
    auto* line = new QLabel(text);
    line->setObjectName(name);
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    column_->addWidget(line);
    return line;
}

QPushButton* FrontTile::addButton(const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QStringLiteral("tileButton"));
    button->setCursor(Qt::PointingHandCursor);
    // The stretch takes the spare height, so the button sits at the bottom of the tile whatever
    // the number of lines above it.
    column_->addStretch(1);
    column_->addWidget(button, 0, Qt::AlignHCenter);
    return button;
}

ToggleSwitch* FrontTile::addSwitch(bool on)
{
    auto* toggle = new ToggleSwitch(this);
    toggle->setObjectName(QStringLiteral("tileSwitch"));
    toggle->setChecked(on);
    topLeft_ = toggle;
    placeOverlays();
    return toggle;
}

RemoveButton* FrontTile::addRemove()
{
    auto* remove = new RemoveButton(this);
    remove->setObjectName(QStringLiteral("tileRemove"));
    topRight_ = remove;
    placeOverlays();
    return remove;
}

void FrontTile::placeOverlays()
{
    if (topLeft_) {
        topLeft_->move(overlayMargin, overlayMargin);
        topLeft_->raise();
    }
    if (topRight_) {
        // Measured from the right edge: in a tile 200 wide, a button 24 wide goes to x = 170.
        topRight_->move(width() - topRight_->width() - overlayMargin, overlayMargin);
        topRight_->raise();
    }
}

void FrontTile::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeOverlays();
}

void FrontTile::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release, so dragging off the tile before letting go cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit tapped();
    }
}
