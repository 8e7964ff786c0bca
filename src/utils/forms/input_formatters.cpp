/*
 * Builds typing formatters as closures that own their limit or pattern, so they stay usable after
 * the factory returns. apply() chains them: the edited value passes from one to the next, while
 * each gets the same old value.
 */
#include "utils/forms/input_formatters.h"

namespace inputFormatters {

InputFormatter lengthLimit(int maxLength)
{
    return [maxLength](const TextEditValue& oldValue, const TextEditValue& newValue) {
        if (newValue.text.size() <= maxLength) {
            return newValue;
        }
        if (oldValue.text.size() >= maxLength) {
            // The caret goes back to where it stood before the refused characters.
            const qsizetype added = newValue.text.size() - oldValue.text.size();
            // With limit 4, typing "x" after "ab" in "abcd" gives "abxcd" and caret 3; one
            // character was added, so the caret returns to 2.
            return TextEditValue{oldValue.text,
                                 int(qBound<qsizetype>(0, newValue.cursor - added, oldValue.text.size()))};
        }
        return TextEditValue{newValue.text.left(maxLength), qMin(newValue.cursor, maxLength)};
    };
}

InputFormatter denyPattern(const QRegularExpression& pattern)
{
    return [pattern](const TextEditValue&, const TextEditValue& newValue) {
        TextEditValue result;
        int kept = 0;
        auto matches = pattern.globalMatch(newValue.text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // An empty match removes nothing.
            if (match.capturedLength() == 0) {
                continue;
            }
            result.text += newValue.text.mid(kept, match.capturedStart() - kept);
            // A caret inside or after a removed run moves back by what was removed before it.
            if (newValue.cursor > match.capturedStart()) {
                // Until the loop ends, result.cursor holds only the negative shift. Removing "--"
                // from "a--b" with the caret at 3 gives -2, and adding 3 at the end leaves 1.
                result.cursor -= qMin(newValue.cursor, match.capturedEnd()) - match.capturedStart();
            }
            kept = match.capturedEnd();
        }
        result.text += newValue.text.mid(kept);
        result.cursor += newValue.cursor;
        return result;
    };
}

TextEditValue apply(const QList<InputFormatter>& formatters, const TextEditValue& oldValue, TextEditValue newValue)
{
    for (const InputFormatter& formatter : formatters) {
        newValue = formatter(oldValue, newValue);
    }
    return newValue;
}

} // namespace inputFormatters
