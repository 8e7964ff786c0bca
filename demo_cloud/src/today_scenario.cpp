/*
 * Writes a short, fixed history into demo-cafe inside one Database::write callback, with each time
 * counted back from the moment given in now. Small helpers look up the users, menu lines and
 * tables that the database must already hold; the ids they find then go through OrderBook, which
 * shares the connection and the RecordWriter. Shifts come first because expenses and orders need
 * their ids, and an order gets its lines before an item is refused or the order is pre-checked and
 * closed.
 */
#include "today_scenario.h"

#include "database.h"
#include "order_book.h"
#include "record_writer.h"
#include "time_text.h"

#include <stdexcept>

namespace demo {

namespace {

struct Staff {
  int64_t user = 0;
  int64_t branch = 0;
};

// Throws when the company has no such undeleted user, so the scenario stops there instead of
// writing rows under user 0.
Staff staff(Connection &c, int64_t companyId, const char *userName) {
  auto st = c.prepare("SELECT id, branch_id FROM users WHERE company_id = ? AND username = ? AND deleted = 0");
  st.bind(companyId, std::string(userName));
  if (!st.step())
    throw std::runtime_error(std::string("today scenario: no user ") + userName);
  return {st.integer(0), st.integer(1)};
}

// Takes the first active menu entries by id, so repeated calls for a branch pick the same
// products. A menu shorter than count gives fewer lines.
std::vector<OrderBook::Line> menuLines(Connection &c, int64_t branch, int count) {
  std::vector<OrderBook::Line> lines;
  auto st = c.prepare("SELECT m.product_id, m.price FROM menu m JOIN products p ON p.id = m.product_id WHERE "
                      "m.filial_id = ? AND m.status = 'active' AND p.deleted = 0 ORDER BY m.id LIMIT ?");
  st.bind(branch, static_cast<int64_t>(count));
  int amount = 2;
  while (st.step())
    lines.push_back({st.integer(0), static_cast<double>(amount--), st.real(1)});
  return lines;
}

// index counts from 0 in id order: 1 means the branch's second table. A branch with too few tables
// gives 0.
int64_t tableOf(Connection &c, int64_t branch, int index) {
  auto st = c.prepare("SELECT id FROM dining_tables WHERE filial_id = ? ORDER BY id LIMIT 1 OFFSET ?");
  st.bind(branch, static_cast<int64_t>(index));
  return st.step() ? st.integer(0) : 0;
}

} // namespace

void TodayScenario::write(Database &db, const std::string &mediaBase, std::time_t now) {
  db.write([&](Connection &c) {
    // A database without the café is left as it is.
    const auto company = c.scalarInt("SELECT id FROM companies WHERE domain = 'demo-cafe'");
    if (!company)
      return;
    RecordWriter records(c, *company, mediaBase);
    OrderBook book(c, records);
    // Minutes become seconds here: at(100) is now minus 6000.
    auto at = [now](int minutesAgo) { return TimeText::utc(now - minutesAgo * 60); };
    // The setting's value is cast because a number is needed from a column that holds settings of
    // different kinds.
    const double percent = c.scalarReal(
        "SELECT CAST(value AS REAL) FROM company_settings WHERE company_id = ? AND key = 'percent'", *company);

    const Staff waiter = staff(c, *company, "waiter1");
    const Staff cashier = staff(c, *company, "cashier1");
    const int64_t waiterShift = book.openShift(waiter.user, waiter.branch, at(100));
    const int64_t cashierShift = book.openShift(cashier.user, cashier.branch, at(95));
    // Both shifts run at one branch: the branch's expenses of the last hours belong to two users.
    book.addWaste(waiterShift, waiter.user, waiter.branch, 25000, expenseOfWaiter, at(90));
    book.addWaste(cashierShift, cashier.user, cashier.branch, 40000, "Хлеб", at(85));

    // Open on a table, with a comment; an item taken back, and the kitchen's printer failing.
    const int64_t hall = book.openOrder(waiter.user, waiter.branch, tableOf(c, waiter.branch, 0), waiterShift,
                                        "hall", 3, percent, at(80));
    c.change("UPDATE orders SET comment = ? WHERE id = ?", std::string(comment), hall);
    book.addLines(hall, menuLines(c, waiter.branch, 3), at(79));
    const auto refused = c.scalarInt("SELECT id FROM order_items WHERE order_id = ? ORDER BY id", hall);
    if (refused)
      book.refuse(hall, *refused, 1, at(60), true);

    // Taken, pre-checked and closed.
    const int64_t takeaway = book.openOrder(cashier.user, cashier.branch, tableOf(c, cashier.branch, 1),
                                            cashierShift, "takeaway", 1, std::nullopt, at(50));
    // The steps of this order run from 50 to 20 minutes ago, in the order they would really
    // happen.
    book.addLines(takeaway, menuLines(c, cashier.branch, 2), at(49));
    book.precheck(takeaway, at(30));
    book.close(takeaway, 0, 0.5, at(20));

    // Just opened.
    const int64_t fresh = book.openOrder(waiter.user, waiter.branch, tableOf(c, waiter.branch, 1), waiterShift,
                                         "hall", 2, percent, at(5));
    book.addLines(fresh, menuLines(c, waiter.branch, 1), at(5));
  });
}

} // namespace demo
