#pragma once

#include "components/input/default_input.h"
#include "utils/forms/option_entry.h"

class QComboBox;

// A framed drop-down of option entries, showing each entry's value and, closed, the chosen one
// beside a down arrow. The initial value is the index of the entry shown chosen; the empty text
// (or none) chooses nothing and shows the hint. The owner hears only the user's choices.
//   auto* filial = new DropdownInput("filial", i18n::tr("select filial"), entries, form.filialId,
//   form.filialId.isNull()); connect(filial, &DropdownInput::chosen, controller, &DepartmentsController::setFilial);
class DropdownInput : public DefaultInput {
    Q_OBJECT
public:
    DropdownInput(const QString& fieldName, const QString& hint, const QList<OptionEntry>& entries,
                  const QVariant& initialValue, bool isRequired = false, QWidget* parent = nullptr);

    // For a rebuild with new entries or a value set by the owner; calls back nothing.
    void setEntries(const QList<OptionEntry>& entries, const QVariant& value);
    void setValue(const QVariant& value);

    QComboBox* comboBox() const { return combo_; }
    // The chosen entry's index, or an invalid value while none is chosen.
    QVariant value() const;

signals:
    void chosen(const QVariant& index);

private:
    QComboBox* combo_;
    QList<OptionEntry> entries_;
};
