#include "components/input/dropdown_input.h"

#include <QComboBox>
#include <QHBoxLayout>

DropdownInput::DropdownInput(const QString& fieldName, const QString& hint, const QList<OptionEntry>& entries,
                             const QVariant& initialValue, bool isRequired, QWidget* parent)
    : DefaultInput(nullptr, isRequired, parent), combo_(new QComboBox(this))
{
    combo_->setObjectName(fieldName);
    combo_->setPlaceholderText(hint);
    combo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(8);
    combo_->setCursor(Qt::PointingHandCursor);
    row()->addWidget(combo_, 1, Qt::AlignVCenter);
    setEntries(entries, initialValue);
    // activated, unlike currentIndexChanged, is the user's choice alone.
    connect(combo_, &QComboBox::activated, this, [this](int row) {
        if (row >= 0 && row < entries_.size()) {
            emit chosen(entries_.at(row).index);
        }
    });
}

void DropdownInput::setEntries(const QList<OptionEntry>& entries, const QVariant& value)
{
    entries_ = entries;
    combo_->clear();
    for (const OptionEntry& entry : entries_) {
        combo_->addItem(entry.valueText());
    }
    setValue(value);
}

void DropdownInput::setValue(const QVariant& value)
{
    int row = -1;
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty()) {
        const QString wanted = value.toString();
        for (int i = 0; i < entries_.size(); ++i) {
            if (entries_.at(i).index.toString() == wanted) {
                row = i;
                break;
            }
        }
    }
    combo_->setCurrentIndex(row);
}

QVariant DropdownInput::value() const
{
    const int row = combo_->currentIndex();
    return row >= 0 && row < entries_.size() ? entries_.at(row).index : QVariant();
}
