#pragma once

#include "utils/forms/text_edit_value.h"

// Lays the digits the user types into a mask in which each "0" stands for one digit and every
// other character is written as it stands ("00 000 00 00" groups nine digits 2-3-2-2). Any other
// typed character is dropped, digits beyond the mask too; a separator appears only once a digit
// follows it, so deleting back over a group never leaves a dangling blank.
class MaskFormatter {
public:
    explicit MaskFormatter(QString mask);

    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const;
    TextEditValue operator()(const TextEditValue& oldValue, const TextEditValue& newValue) const
    {
        return formatEditUpdate(oldValue, newValue);
    }

    // The digits alone.
    static QString unmasked(const QString& text);

private:
    QString mask_;
};
