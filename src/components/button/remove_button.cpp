/*
 * A FilledButton in the error colour, fixed at 32 pixels square, with a cross half that size and
 * no label.
 */
#include "components/button/remove_button.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

RemoveButton::RemoveButton(QWidget* parent) : FilledButton(QString(), Theme::color(Theme::error), parent)
{
    setFixedSize(side, side);
    const QSize iconSize(16, 16);
    setIcon(TintedIcon::icon(QStringLiteral("cross"), Theme::color(Theme::background), iconSize));
    setIconSize(iconSize);
}
