/*
 * Places items in rows by one walk, arrange, which serves both to measure and to place. Qt asks
 * heightForWidth for the height a width needs, then setGeometry repeats the same walk and moves
 * the items. The layout owns its items, but the widgets inside them are deleted only by clear.
 */
#include "features/front/ui/tile_wrap.h"

#include <QWidget>

#include <algorithm>

TileWrap::TileWrap(QWidget* parent, int spacing) : QLayout(parent), gap_(spacing) {}

TileWrap::~TileWrap()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void TileWrap::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int TileWrap::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* TileWrap::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* TileWrap::takeAt(int index)
{
    // Out of range gives null, which ends the loops in clear and the destructor once the list is
    // empty.
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

void TileWrap::clear()
{
    while (QLayoutItem* item = takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so the widget is hidden now to keep it from
            // showing among its replacements.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    invalidate();
}

int TileWrap::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize TileWrap::sizeHint() const
{
    return minimumSize();
}

QSize TileWrap::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : items_) {
        // Takes the largest width and height among the items, not their sum: enough room for one
        // tile, with wrapping handling the rest.
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void TileWrap::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int TileWrap::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize size = item->sizeHint();
        // The first item of a row stays there even when it is too wide. QRect::right() is one less
        // than the true edge, hence the + 1: in a width of 212 with gap 12, two tiles of 100 fit
        // exactly, and at 211 the second wraps.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap_;
            rowHeight = 0;
        }
        if (place) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + gap_;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The top margin is already in y, so only the bottom one is added. An empty layout gives just
    // the two margins.
    return y + rowHeight - rect.y() + contentsMargins().bottom();
}
