/*
 * Builds the cancel and save buttons through one helper, so that they differ only in icon, fill
 * and object name, and lays them out in a row.
 */
#include "components/button/dialog_buttons.h"

#include "components/button/filled_button.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QHBoxLayout>

namespace {

FilledButton* roundButton(const QString& icon, QRgb fill, const QString& name)
{
    auto* button = new FilledButton(QString(), Theme::color(fill));
    button->setObjectName(name);
    button->setFixedSize(DialogButtons::side, DialogButtons::side);
    // Half the side makes a circle: a radius of 24 on a 48-pixel square.
    button->setRadius(DialogButtons::side / 2);
    button->setCursor(Qt::PointingHandCursor);
    const QSize iconSize(22, 22);
    button->setIconSize(iconSize);
    button->setIcon(TintedIcon::icon(icon, Theme::color(Theme::background), iconSize));
    return button;
}

} // namespace

// The buttons are made without a parent; adding them to the row, which is this widget's layout,
// makes them its children.
DialogButtons::DialogButtons(QWidget* parent)
    : QWidget(parent), cancel_(roundButton(QStringLiteral("cross"), Theme::error, QStringLiteral("dialogCancel"))),
      save_(roundButton(QStringLiteral("check"), Theme::primary, QStringLiteral("dialogSave")))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // The stretch takes the spare width and so pushes both buttons to the end.
    row->addStretch(1);
    row->addWidget(cancel_);
    row->addWidget(save_);
}
