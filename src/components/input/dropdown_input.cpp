/*
 * Fills a combo box from option entries and translates between its rows and their indexes.
 * entries_ and the rows run in parallel, and row -1 means that nothing is chosen. The owner's
 * changes pass through setEntries and setValue and only update the look, while a user's pick
 * arrives by activated and goes out as chosen.
 */
#include "components/input/dropdown_input.h"

#include "components/theme/theme.h"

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
    // With the size policy above, the preferred width follows from these 8 characters and not from
    // the longest entry.
    combo_->setMinimumContentsLength(8);
    combo_->setCursor(Qt::PointingHandCursor);
    row()->addWidget(combo_, 1, Qt::AlignVCenter);
    // The style sheet greys the hint out by this property: the combo box itself draws its hint in
    // the label colour.
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int row) {
        combo_->setProperty("empty", row < 0);
        Theme::repolish(combo_);
    });
    setEntries(entries, initialValue);
    // When the row stays at -1 no change is signalled, so the property gets its first value here.
    combo_->setProperty("empty", combo_->currentIndex() < 0);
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
    // Comes last, so it settles the row whatever clear and addItem left current.
    setValue(value);
}

void DropdownInput::setValue(const QVariant& value)
{
    int row = -1;
    if (value.isValid() && !value.isNull() && !value.toString().isEmpty()) {
        const QString wanted = value.toString();
        for (int i = 0; i < entries_.size(); ++i) {
            // Compared as text, so "5" finds an entry whose index is the number 5, and value()
            // then returns the number. Among duplicates the first entry wins; without a match the
            // row stays -1.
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
