#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace demo {

// Time-stamps are kept in UTC as "yyyy-MM-dd HH:mm:ss". Periods that the program asks for are typed
// in the workstation's local time, and the demo cloud runs on that workstation, so they are turned
// into UTC with the local time zone before they are compared.
class TimeText {
public:
  static std::string utcNow();
  static std::string utc(std::time_t t);
  static std::time_t now();
  // "yyyy-MM-dd HH:mm:ss" (or "yyyy-MM-dd", taken as the start of the day) in local time -> UTC text.
  static std::optional<std::string> localToUtc(const std::string &text, bool endOfDay = false);
};

} // namespace demo
