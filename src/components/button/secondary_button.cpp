/*
 * A FilledButton that takes the width its layout offers at a fixed height.
 */
#include "components/button/secondary_button.h"

SecondaryButton::SecondaryButton(const QString& label, const QColor& fill, QWidget* parent)
    : FilledButton(label, fill, parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
