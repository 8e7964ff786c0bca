#pragma once

#include <QString>

// Texts the inputs derive from what they hold.
namespace inputTexts {

// The text area's budget: it counts down from 1200 and goes below zero when the text is longer.
inline constexpr int textAreaBudget = 1200;

// "осталось N символов" with N = 1200 minus the length.
QString remainingCharacters(qsizetype length);

// The file's own name: the part after the last separator. Paths arrive with "\" on Windows and
// with "/" here, so both count as separators.
QString fileName(const QString& path);

} // namespace inputTexts
