#pragma once

#include <ctime>
#include <string>

namespace demo {

class Database;

// A fixed "today" for the live views of the café: written relative to the moment the server
// starts, so the last two hours always hold it. A waiter's shift is open; two orders are open on
// tables, one of them with a comment; an item is taken back and its kitchen print fails; another
// order gets its pre-check and is closed. The log thus holds every entry type. The waiter and the
// cashier each pay an expense out of their till at their common branch. Tests switch it on
// with --scenario today; the simulator stays off unless they ask for it.
class TodayScenario {
public:
  static void write(Database &db, const std::string &mediaBase, std::time_t now);
  // The comment of the open order, with characters that must be escaped in HTML.
  static constexpr const char *comment = "Без лука <срочно> & горячим";
  // The waiter's expense.
  static constexpr const char *expenseOfWaiter = "Такси";
};

} // namespace demo
