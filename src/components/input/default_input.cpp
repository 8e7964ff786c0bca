/*
 * Holds one field in a frame of fixed height and restyles the frame when its flag is set.
 */
#include "components/input/default_input.h"

#include "components/theme/theme.h"

#include <QHBoxLayout>

DefaultInput::DefaultInput(QWidget* child, bool isRequired, QWidget* parent)
    : QFrame(parent), row_(new QHBoxLayout(this))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    if (child) {
        // Without a child the row stays empty for a subclass to fill through row(), as
        // DropdownInput does.
        row_->addWidget(child, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    setRequired(isRequired);
}

void DefaultInput::setRequired(bool isRequired)
{
    isRequired_ = isRequired;
    Theme::repolish(this);
}
