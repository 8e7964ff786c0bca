/*
 * Turns a decision that may be missing into an icon or a pixmap: one helper picks the shape,
 * another the colour, and both drawing calls combine them. The paid mark has two states and
 * chooses on its own.
 */
#include "features/warehouse/ui/acceptance_icon.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

namespace acceptance_icon {

namespace {
QString nameOf(const std::optional<bool>& accept)
{
    // The empty optional is tested first, as *accept must not be read without a value. A stored
    // false gives the cross, not the clock.
    return !accept ? QStringLiteral("clock") : *accept ? QStringLiteral("check") : QStringLiteral("cross");
}

QColor colourOf(const std::optional<bool>& accept)
{
    return Theme::color(!accept ? Theme::secondaryContainer : *accept ? Theme::primary : Theme::error);
}
} // namespace

QIcon icon(const std::optional<bool>& accept)
{
    return TintedIcon::icon(nameOf(accept), colourOf(accept), QSize(20, 20));
}

QPixmap pixmap(const std::optional<bool>& accept, int size)
{
    return TintedIcon::pixmap(nameOf(accept), colourOf(accept), QSize(size, size));
}

QIcon paidIcon(bool paid)
{
    return paid ? TintedIcon::icon(QStringLiteral("check"), Theme::color(Theme::primary), QSize(20, 20))
                : TintedIcon::icon(QStringLiteral("cross"), Theme::color(Theme::error), QSize(20, 20));
}

} // namespace acceptance_icon
