/*
 * Wraps a check box in a widget of fixed size and passes its clicks on as changed.
 */
#include "components/input/custom_checkbox.h"

#include <QCheckBox>
#include <QHBoxLayout>

CustomCheckbox::CustomCheckbox(const QString& fieldName, const QString& label, bool initial, QWidget* parent)
    : QWidget(parent), box_(new QCheckBox(label, this))
{
    setFixedSize(300, 50);
    box_->setObjectName(fieldName);
    box_->setChecked(initial);
    box_->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box_, 1, Qt::AlignVCenter);
    // clicked, unlike toggled, is not emitted by setChecked, so a state set by the owner is not
    // reported back.
    connect(box_, &QCheckBox::clicked, this, &CustomCheckbox::changed);
}

bool CustomCheckbox::isChecked() const
{
    return box_->isChecked();
}

void CustomCheckbox::setChecked(bool checked)
{
    box_->setChecked(checked);
}
