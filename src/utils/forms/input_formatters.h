#pragma once

#include "utils/forms/text_edit_value.h"

#include <QList>
#include <QRegularExpression>

// The typing formatters the fields share.
namespace inputFormatters {

// Cuts the text to maxLength characters. An edit that would grow a text already at the limit is
// refused: the old text stays and the caret stands where it stood before the refused characters.
InputFormatter lengthLimit(int maxLength);

// Removes every match of the pattern; the caret keeps its place among the characters that stay.
InputFormatter denyPattern(const QRegularExpression& pattern);

// Runs the formatters in order, each on the previous one's result.
TextEditValue apply(const QList<InputFormatter>& formatters, const TextEditValue& oldValue, TextEditValue newValue);

} // namespace inputFormatters
