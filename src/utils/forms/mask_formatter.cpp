/*
 * Strips the edit down to its digits, then pours them back into the mask. The caret is tracked as
 * a count of digits before it, since separators shift positions.
 */
#include "utils/forms/mask_formatter.h"

MaskFormatter::MaskFormatter(QString mask) : mask_(std::move(mask)) {}

TextEditValue MaskFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue) const
{
    QString digits;
    int digitsBeforeCursor = 0;
    for (int i = 0; i < newValue.text.size(); ++i) {
        // isDigit() also accepts other scripts' digits; the second test keeps ASCII only.
        if (newValue.text.at(i).isDigit() && newValue.text.at(i).unicode() < 128) {
            digits += newValue.text.at(i);
            if (i < newValue.cursor) {
                ++digitsBeforeCursor;
            }
        }
    }

    TextEditValue result;
    int used = 0;
    for (const QChar slot : mask_) {
        // Stopping before the next slot is written keeps "12" in "00 000" from becoming "12 ".
        if (used == digits.size()) {
            break;
        }
        if (slot == u'0') {
            result.text += digits.at(used++);
            if (used == digitsBeforeCursor) {
                result.cursor = result.text.size();
            }
        } else {
            result.text += slot;
        }
    }
    // The caret stood behind digits the mask had no room for.
    if (digitsBeforeCursor > used) {
        result.cursor = result.text.size();
    }
    return result;
}

QString MaskFormatter::unmasked(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
        }
    }
    return digits;
}
