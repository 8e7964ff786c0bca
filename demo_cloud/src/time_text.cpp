/*
 * Converts between time values, UTC text and typed local time. localToUtc parses and checks the
 * text, lets mktime apply the local zone, and formats the result through utc.
 */
#include "time_text.h"

#include <cstdio>

namespace demo {

std::time_t TimeText::now() { return std::time(nullptr); }

std::string TimeText::utc(std::time_t t) {
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::string TimeText::utcNow() { return utc(now()); }

std::optional<std::string> TimeText::localToUtc(const std::string &text, bool endOfDay) {
  std::tm tm{};
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  // The trailing %c catches extra text: a character after the seconds makes n 7, which is refused
  // below.
  const int n = std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail);
  if (n == 3 && text.size() == 10) {
    if (endOfDay) {
      h = 23;
      mi = 59;
      s = 59;
    }
  } else if (n != 6) {
    return std::nullopt;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
    return std::nullopt;
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // -1 lets mktime work out whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1))
    return std::nullopt;
  return utc(t);
}

} // namespace demo
