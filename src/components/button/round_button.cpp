/*
 * Makes a plain QPushButton and leaves its fill and shape to the style sheet, unlike the buttons
 * that paint their own.
 */
#include "components/button/round_button.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QPushButton>

QPushButton* roundButton(const QString& icon, const QString& objectName, QWidget* parent)
{
    constexpr int side = 48;
    const QSize iconSize(22, 22);
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    // Set before the button is first shown: a style sheet does not re-evaluate its property
    // selectors by itself when a property changes later.
    button->setProperty("round", true);
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(iconSize);
    button->setIcon(TintedIcon::icon(icon, Theme::color(Theme::background), iconSize));
    return button;
}
