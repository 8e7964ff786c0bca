#pragma once

#include "utils/forms/text_edit_value.h"

// Shapes an IPv4 address while it is typed into a NumberInput (which already keeps only digits
// and points): a group that would pass 255 starts the next group by itself, so "192168" followed
// by "1" reads 192.168.1, "300" reads 30.0 and "1000" reads 100.0; there are at most four groups
// and three points. A caret at the very start (a cleared field) takes the text as it is; any
// other edit rebuilds the whole text and puts the caret at its end.
class IpAddressInputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const;
    TextEditValue operator()(const TextEditValue& oldValue, const TextEditValue& newValue) const
    {
        return formatEditUpdate(oldValue, newValue);
    }
};
