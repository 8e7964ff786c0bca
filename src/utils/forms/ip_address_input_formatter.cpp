/*
 * Rebuilds the address character by character in one pass, tracking the current group and the
 * points written, so the result depends on the new text alone and not on the old value.
 */
#include "utils/forms/ip_address_input_formatter.h"

namespace {
constexpr int maxPoints = 3;
constexpr int maxGroupValue = 255;
} // namespace

TextEditValue IpAddressInputFormatter::formatEditUpdate(const TextEditValue&, const TextEditValue& newValue) const
{
    if (newValue.cursor == 0) {
        return newValue;
    }

    QString text;
    QString group;
    int points = 0;
    for (const QChar c : newValue.text) {
        if (c == u'.') {
            if (points < maxPoints) {
                text += c;
                group.clear();
                ++points;
            }
            continue;
        }
        group += c;
        const bool overflows = group.toInt() > maxGroupValue && points < maxPoints;
        switch (group.size()) {
        case 1:
        case 2:
            text += c;
            break;
        case 3:
            if (group.toInt() <= maxGroupValue) {
                text += c;
                break;
            }
            [[fallthrough]];
        case 4:
            // For "300" the third digit overflows, so "30" gains ".0" and the new group starts as
            // "0". A digit that neither fits nor overflows is dropped, as in the fourth group,
            // where no point is left.
            if (overflows) {
                text += u'.';
                text += c;
                group = c;
                ++points;
            }
            break;
        default:
            break;
        }
    }
    return TextEditValue{text, int(text.size())};
}
