/*
 * Plays the part of point-of-sale staff in the database, one random action per company and step. A
 * background thread waits for the interval, then runs step, which lists the companies and gives
 * each its own write call. stepCompany picks one cashier or waiter and moves that user's work
 * along: a shift first, then orders, then pre-check and closing. The state of the play lives in
 * the database, so each step reads it afresh. The mutex guards only the stop flag, not the
 * database work.
 */
#include "pos_simulator.h"

#include "database.h"
#include "order_book.h"
#include "record_writer.h"
#include "time_text.h"

#include <iostream>
#include <vector>

namespace demo {

PosSimulator::PosSimulator(Database &db, std::string mediaBase, std::chrono::milliseconds interval)
    : db_(db), mediaBase_(std::move(mediaBase)), interval_(interval) {}

PosSimulator::~PosSimulator() { stop(); }

// stop never clears the flag, so a simulator that has been stopped does not run again; a second
// start while the thread is joinable would end the program.
void PosSimulator::start() {
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      // The wait doubles as the pause between steps, and the predicate lets stop end it early
      // instead of after a full interval.
      if (wake_.wait_for(lock, interval_, [this] { return stopping_; }))
        break;
      // The step runs unlocked so that stop can set the flag meanwhile; it is locked again before
      // the flag is read.
      lock.unlock();
      try {
        step();
      } catch (const std::exception &e) {
        // An exception that left the thread function would terminate the process, so a failed step
        // is logged and the next interval tries again.
        std::cerr << "demo cloud: simulator: " << e.what() << '\n';
      }
      lock.lock();
    }
  });
}

void PosSimulator::stop() {
  {
    // Setting the flag under the mutex keeps the wake-up from falling between the thread's check
    // and its wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Allows stop without a start, and the destructor's stop after an explicit one.
  if (thread_.joinable())
    thread_.join();
}

double PosSimulator::chance() { return std::uniform_real_distribution<double>(0, 1)(random_); }

void PosSimulator::step() {
  std::vector<int64_t> companies = db_.read([](Connection &c) {
    std::vector<int64_t> ids;
    auto st = c.prepare("SELECT id FROM companies ORDER BY id");
    while (st.step())
      ids.push_back(st.integer(0));
    return ids;
  });
  // An exception for one company also ends the step for the companies after it.
  for (int64_t company : companies)
    db_.write([&](Connection &c) { stepCompany(c, company); });
}

void PosSimulator::stepCompany(Connection &c, int64_t companyId) {
  struct Terminal {
    int64_t user, branch;
    std::string role;
  };
  std::vector<Terminal> terminals;
  {
    auto st = c.prepare("SELECT u.id, u.branch_id, r.name FROM users u JOIN roles r ON r.id = u.role_id WHERE "
                        "u.company_id = ? AND u.deleted = 0 AND u.branch_id IS NOT NULL AND r.name IN "
                        "('cashier', 'waiter') ORDER BY u.id");
    st.bind(companyId);
    while (st.step())
      terminals.push_back({st.integer(0), st.integer(1), st.text(2)});
  }
  // The random index below needs a non-empty list, as its upper bound is size minus one.
  if (terminals.empty())
    return;
  const Terminal t = terminals[std::uniform_int_distribution<size_t>(0, terminals.size() - 1)(random_)];
  auto pickFrom = [&](const std::vector<int64_t> &list) {
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random_)];
  };
  RecordWriter records(c, companyId, mediaBase_);
  OrderBook book(c, records);
  const std::string now = TimeText::utcNow();

  auto shift = c.scalarInt("SELECT id FROM shifts WHERE user_id = ? AND closed_at IS NULL", t.user);
  // Orders and expenses need a shift, so opening one uses up this user's step.
  if (!shift) {
    book.openShift(t.user, t.branch, now);
    return;
  }
  std::vector<int64_t> open;
  {
    auto st = c.prepare("SELECT id FROM orders WHERE user_id = ? AND is_closed = 0 ORDER BY id");
    st.bind(t.user);
    while (st.step())
      open.push_back(st.integer(0));
  }
  struct MenuLine {
    int64_t product;
    double price;
  };
  std::vector<MenuLine> menu;
  {
    auto st = c.prepare("SELECT m.product_id, m.price FROM menu m JOIN products p ON p.id = m.product_id WHERE "
                        "m.filial_id = ? AND m.status = 'active' AND p.deleted = 0");
    st.bind(t.branch);
    while (st.step())
      menu.push_back({st.integer(0), st.real(1)});
  }
  // Draws products with replacement, so one product can appear on several lines; an empty menu
  // gives no lines.
  auto lines = [&](int count) {
    std::vector<OrderBook::Line> out;
    for (int i = 0; i < count && !menu.empty(); ++i) {
      const auto &m = menu[std::uniform_int_distribution<size_t>(0, menu.size() - 1)(random_)];
      out.push_back({m.product, static_cast<double>(std::uniform_int_distribution<int>(1, 3)(random_)), m.price});
    }
    return out;
  };
  // One roll decides between the branches: below 0.03 an expense of 5000 to 100000, and from there
  // to 0.05 the end of the shift, if no order is open.
  const double roll = chance();
  if (roll < 0.03) {
    book.addWaste(*shift, t.user, t.branch, std::uniform_int_distribution<int>(1, 20)(random_) * 5000.0,
                  chance() < 0.5 ? "Taxi for supplies" : "Cleaning supplies", now);
    return;
  }
  if (roll < 0.05 && open.empty()) {
    book.closeShift(*shift, now);
    return;
  }
  // With no open order a new one is due; with one or two it needs a roll below 0.35, and with
  // three or more the existing orders are worked on.
  if (open.empty() || (open.size() < 3 && roll < 0.35)) {
    if (menu.empty())
      return;
    std::vector<int64_t> tables;
    auto st = c.prepare("SELECT id FROM dining_tables WHERE filial_id = ? ORDER BY id");
    st.bind(t.branch);
    while (st.step())
      tables.push_back(st.integer(0));
    const bool cafe = c.scalarInt("SELECT 1 FROM companies WHERE id = ? AND type = 'cafe'", companyId).has_value();
    const bool waiter = t.role == "waiter";
    const auto percent = waiter ? std::optional<double>(c.scalarReal(
                                      "SELECT CAST(value AS REAL) FROM company_settings WHERE company_id = ? AND "
                                      "key = 'percent'",
                                      companyId))
                                : std::nullopt;
    const int64_t order = book.openOrder(t.user, t.branch, tables.empty() ? 0 : pickFrom(tables), *shift,
                                         cafe ? (waiter ? "hall" : "takeaway") : "sale",
                                         cafe ? std::optional<int64_t>(std::uniform_int_distribution<int>(1, 6)(random_))
                                              : std::nullopt,
                                         percent, now);
    book.addLines(order, lines(std::uniform_int_distribution<int>(1, 3)(random_)), now);
    return;
  }
  // The list cannot be empty here, because the branch above returns in that case.
  const int64_t order = pickFrom(open);
  const bool prechecked = c.scalarInt("SELECT prechek FROM orders WHERE id = ?", order).value_or(0) != 0;
  // Before the pre-check, 25% of actions add a line, 10% take one unit back and the rest print the
  // pre-check. Afterwards the order can only be closed.
  const double action = chance();
  if (action < 0.25 && !prechecked) {
    book.addLines(order, lines(1), now);
  } else if (action < 0.35 && !prechecked) {
    auto st = c.prepare("SELECT id FROM order_items WHERE order_id = ? AND amount >= 1 ORDER BY id");
    st.bind(order);
    if (st.step())
      book.refuse(order, st.integer(0), 1, now, chance() < 0.1);
  } else if (!prechecked) {
    book.precheck(order, now);
  } else {
    const double discount = chance() < 0.1 ? 5000 : 0;
    // The nested draws give 1.0 in 40% of cases, and 0.5 and 0.0 in 30% each.
    book.close(order, discount, chance() < 0.4 ? 1.0 : chance() < 0.5 ? 0.5 : 0.0, now);
  }
}

} // namespace demo
