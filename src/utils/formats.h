#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The date and number formats every screen shares.
namespace formats {

// Every date that goes to a server.
inline constexpr const char* sendFormat = "yyyy-MM-dd";
inline constexpr const char* dashTimePattern = "yyyy-MM-dd HH:mm:ss";
inline constexpr const char* dotTimePattern = "dd.MM.yyyy HH:mm:ss";

// "#,##0" in en_US symbols: whole number, halves rounded away from zero, "," between thousands.
QString numberFormatter(double value);

// numberFormatter with a blank instead of every ",": 1234567 gives "1 234 567".
QString formattedNumber(double value);

// A number as a price input shows it: the shortest text that reads back as the same number, a whole
// number ending in ".0" (15000 gives "15000.0", 12.5 gives "12.5").
QString decimalText(double value);

// An ISO 8601 date-time. A zone designator or offset makes it a UTC time whose UTC fields are
// printed; without one the fields are printed as written. None for text that is not a date-time.
std::optional<QDateTime> parseIsoDateTime(const QString& text);

// Reads "yyyy-MM-ddTHH:mm:ss" (a blank instead of the T is accepted) as a UTC time, ignoring the
// zone designator and anything after the seconds, and gives it in local time.
std::optional<QDateTime> timeZoneParse(const QString& text);

// Re-print a server time-stamp; an unreadable one gives the empty text.
QString dateDashTimeFormat(const QString& text, bool timezone = false);
QString dateDotTimeFormat(const QString& text, bool timezone = false);

}  // namespace formats
