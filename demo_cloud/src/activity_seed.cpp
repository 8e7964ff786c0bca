/*
 * Fills a seeded company with recent activity: stock balances, invoices and transfers,
 * inventories, and five past days of shifts with orders. The company's products, branches, staff,
 * terminals and menu rows must already be in the database, since the rows written here refer to
 * their ids. All steps draw from one shared random engine, so adding or removing a draw shifts the
 * values of those after it. Dates count back from now_, which is taken once at construction so
 * that one run agrees on what today is.
 */
#include "activity_seed.h"

#include "database.h"
#include "order_book.h"
#include "record_writer.h"
#include "time_text.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace demo {

ActivitySeed::ActivitySeed(Connection &conn, std::mt19937 &random, std::string mediaBase)
    : conn_(conn), random_(random), mediaBase_(std::move(mediaBase)), now_(TimeText::now()) {}

double ActivitySeed::pick(double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random_);
}
// Both ends are included, and low must not exceed high. Picking an index from an empty list would
// ask for 0 to -1, so lists have to be checked or known to be filled beforehand.
int ActivitySeed::pickInt(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_);
}

// Steps back whole days in UTC, where a day is 86400 seconds, then replaces the time of day.
// timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
std::string ActivitySeed::daysAgo(int days, int hour, int minute) const {
  std::time_t t = now_ - static_cast<std::time_t>(days) * 86400;
  std::tm tm{};
  gmtime_r(&t, &tm);
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = 0;
  return TimeText::utc(timegm(&tm));
}

void ActivitySeed::write(const SeededCompany &company) {
  writeStock(company);
  writeInvoices(company);
  writeInventories(company);
  writeHistory(company);
}

void ActivitySeed::writeStock(const SeededCompany &company) {
  for (const auto &item : company.items) {
    const bool stuff = item.type == 1;
    // Weighed items get 5 to 150 and others 0 to 240; type 1 items are then drawn again between 0
    // and 25.
    double amount = item.weighed ? std::round(pick(5, 150)) : std::round(pick(0, 240));
    if (stuff)
      amount = std::round(pick(0, 25));
    // The factor lets default_amount land on either side of the amount: for 100 in stock, 0.5
    // gives 50 and 1.3 gives 130.
    const double target = stuff ? 5 : std::round(amount * pick(0.2, 1.3));
    conn_.insert("INSERT INTO storages (company_id, product_id, amount, default_amount, price) VALUES "
                 "(?, ?, ?, ?, ?)",
                 company.id, item.id, amount, target, item.cost);
    for (int64_t branch : company.branches) {
      // Type 1 items get no branch row. For the others each branch draws separately and is skipped
      // for 0 to 3 out of 0 to 9, about four times in ten.
      if (stuff || pickInt(0, 9) < 4)
        continue;
      const double there = item.weighed ? std::round(pick(1, 40)) : std::round(pick(0, 60));
      conn_.insert("INSERT INTO filial_storages (company_id, filial_id, product_id, amount, "
                   "default_amount, price) VALUES (?, ?, ?, ?, ?, ?)",
                   company.id, branch, item.id, there, std::round(there * pick(0.3, 1.2)), item.cost);
    }
  }
}

void ActivitySeed::writeInvoices(const SeededCompany &company) {
  // The pointers refer into company.items, which stays unchanged for the whole call. At least one
  // type 2 item is required, as the invoice and transfer lines below pick from this list.
  std::vector<const SeededCompany::Item *> goods;
  for (const auto &item : company.items)
    if (item.type == 2)
      goods.push_back(&item);
  // accept: 1 accepted, 0 declined, -1 waiting; paid share of the total
  struct Plan {
    int daysAgo;
    int accept;
    double paid;
    bool toBranch;
  };
  const Plan plans[] = {{9, 1, 1.0, false}, {7, 1, 1.0, false}, {6, 1, 0.4, false},
                        {4, 1, 0.0, true},  {3, 0, 0.0, false}, {2, 1, 0.0, false},
                        {1, -1, 0.0, false}, {0, -1, 0.0, false}, {0, 1, 1.0, false}};
  int n = 0;
  for (const auto &plan : plans) {
    // n spreads the invoices over the day: the first is at 06:10, the eighth at 13:17, and the
    // ninth wraps back to 06:18.
    const std::string at = daysAgo(plan.daysAgo, 6 + n % 8, 10 + n);
    const int64_t provider = company.providers[static_cast<size_t>(n) % company.providers.size()];
    // The lines need the invoice's id, so the row goes in with a total of 0 that is corrected once
    // they are summed. A plan with accept -1 stores NULL, and one with toBranch needs a second
    // branch to exist.
    const int64_t id = conn_.insert(
        "INSERT INTO invoices (company_id, kind, provider_id, total_sum, accept, filial_id, created_at) "
        "VALUES (?, 'provider', ?, 0, ?, ?, ?)",
        company.id, provider, plan.accept < 0 ? std::optional<int64_t>() : plan.accept,
        plan.toBranch ? std::optional<int64_t>(company.branches[1]) : std::nullopt, at);
    double total = 0;
    const int lines = pickInt(3, 6);
    for (int l = 0; l < lines; ++l) {
      const auto *g = goods[static_cast<size_t>(pickInt(0, static_cast<int>(goods.size()) - 1))];
      const double amount = g->weighed ? std::round(pick(5, 50)) : std::round(pick(6, 48));
      // Only the first line of every third invoice carries attributes. Their amount of 2 stays
      // below the line's own, which is at least 5.
      std::optional<std::string> attrs;
      if (l == 0 && n % 3 == 0)
        attrs = nlohmann::json::array({{{"names", {"Volume", "barcode"}},
                                        {"values", {"0.5", "4780000000017"}},
                                        {"amount", 2}}})
                    .dump();
      conn_.insert("INSERT INTO invoice_items (invoice_id, product_id, price, amount, attributes) "
                   "VALUES (?, ?, ?, ?, ?)",
                   id, g->id, g->cost, amount, attrs);
      total += amount * g->cost;
    }
    // The paid share is rounded the same way here and in the payment row, so the two agree: 0.4 of
    // 123,456 is stored as 49,382 in both. An unpaid invoice gets no payment row.
    conn_.change("UPDATE invoices SET total_sum = ?, paid_sum = ? WHERE id = ?", total,
                 std::round(total * plan.paid), id);
    if (plan.paid > 0)
      conn_.insert("INSERT INTO invoice_payments (invoice_id, amount, description, created_at) VALUES "
                   "(?, ?, ?, ?)",
                   id, std::round(total * plan.paid), "bank transfer", at);
    ++n;
  }
  // Stuffs made in the kitchen, accepted at once.
  std::vector<const SeededCompany::Item *> stuffs;
  for (const auto &item : company.items)
    if (item.type == 1)
      stuffs.push_back(&item);
  // These lines are valued at price, not cost: three lines of 10 at 4,000 give 120,000. A company
  // without type 1 items still gets both invoices, with no lines and a total of 0.
  for (int d : {5, 1}) {
    const int64_t id = conn_.insert("INSERT INTO invoices (company_id, kind, total_sum, accept, "
                                    "created_at) VALUES (?, 'stuff', 0, 1, ?)",
                                    company.id, daysAgo(d, 5));
    double total = 0;
    for (int l = 0; l < 3 && !stuffs.empty(); ++l) {
      const auto *s = stuffs[static_cast<size_t>(pickInt(0, static_cast<int>(stuffs.size()) - 1))];
      conn_.insert("INSERT INTO invoice_items (invoice_id, product_id, price, amount) VALUES (?, ?, ?, ?)",
                   id, s->id, s->price, 10.0);
      total += 10 * s->price;
    }
    conn_.change("UPDATE invoices SET total_sum = ? WHERE id = ?", std::round(total), id);
  }
  // Transfers to the branches.
  const std::pair<int, std::optional<int64_t>> transfers[] = {{8, 1}, {5, 1}, {2, 0}, {0, std::nullopt}};
  int t = 0;
  for (const auto &[days, accept] : transfers) {
    // Transfers go round the branches in turn; with two branches the third returns to the first.
    const int64_t branch = company.branches[static_cast<size_t>(t) % company.branches.size()];
    const int64_t id = conn_.insert("INSERT INTO filial_invoices (company_id, filial_id, total_sum, "
                                    "accept, created_at) VALUES (?, ?, 0, ?, ?)",
                                    company.id, branch, accept, daysAgo(days, 7, 30));
    for (int l = 0; l < 4; ++l) {
      const auto *g = goods[static_cast<size_t>(pickInt(0, static_cast<int>(goods.size()) - 1))];
      conn_.insert("INSERT INTO filial_invoice_items (filial_invoice_id, product_id, amount) VALUES "
                   "(?, ?, ?)",
                   id, g->id, std::round(pick(2, 12)));
    }
    ++t;
  }
}

void ActivitySeed::writeInventories(const SeededCompany &company) {
  // The lambda ends the query's statement before the inserts begin. at() throws if the company has
  // no warehouseManager.
  const std::string uuid = [&] {
    auto st = conn_.prepare("SELECT uuid FROM users WHERE id = ?");
    st.bind(company.staff.at("warehouseManager"));
    st.step();
    return st.text(0);
  }();
  auto count = [&](std::optional<int64_t> branch, const std::string &started,
                   const std::optional<std::string> &completed, int items) {
    const int64_t id = conn_.insert("INSERT INTO inventories (company_id, filial_id, user_uuid, "
                                    "started_at, completed_at) VALUES (?, ?, ?, ?, ?)",
                                    company.id, branch, uuid, started, completed);
    double before = 0, after = 0;
    for (int i = 0; i < items; ++i) {
      // Steps of 7 spread the count over the catalog: with 10 items, six rows take 0, 7, 4, 1, 8
      // and 5. If the number of items is a multiple of 7, products repeat sooner; 14 items give
      // only 0 and 7.
      const auto &item = company.items[static_cast<size_t>(i * 7) % company.items.size()];
      const double amountBefore = std::round(pick(5, 60));
      // A count never finds more than was expected, and since at least 5 were expected, at least 2
      // remain. For 40 before, 38 after and a cost of 1,000, the totals grow by 40,000 and 38,000.
      const double amountAfter = amountBefore - std::round(pick(0, 3));
      conn_.insert("INSERT INTO inventory_items (inventory_id, product_id, amount_before, amount_after, "
                   "cost_price_before, cost_price_after, created_at, updated_at) VALUES "
                   "(?, ?, ?, ?, ?, ?, ?, ?)",
                   id, item.id, amountBefore, amountAfter, amountBefore * item.cost,
                   amountAfter * item.cost, started, started);
      before += amountBefore * item.cost;
      after += amountAfter * item.cost;
    }
    conn_.change("UPDATE inventories SET total_cost_price_before = ?, total_cost_price_after = ? "
                 "WHERE id = ?",
                 before, after, id);
  };
  count(std::nullopt, daysAgo(3, 15), daysAgo(3, 17), 6);
  // This one has no completion time, so it stays open, and it belongs to the first branch instead
  // of the company as a whole.
  count(company.branches[0], daysAgo(0, 2), std::nullopt, 3);
}

void ActivitySeed::writeHistory(const SeededCompany &company) {
  // book is built on records, so records is declared first and destroyed last.
  RecordWriter records(conn_, company.id, mediaBase_);
  OrderBook book(conn_, records);
  std::map<int64_t, std::vector<std::pair<int64_t, double>>> menus; // branch -> (product, price)
  {
    // The fixed order matters because products are later picked by index: without it the same
    // draws could choose others.
    auto st = conn_.prepare("SELECT filial_id, product_id, price FROM menu WHERE company_id = ? AND "
                            "status = 'active' ORDER BY id");
    st.bind(company.id);
    while (st.step())
      menus[st.integer(0)].emplace_back(st.integer(1), st.real(2));
  }
  const double percent = company.cafe ? 10 : 0;
  // Oldest day first, so shifts and orders are created in date order for each terminal; today gets
  // none.
  for (int day = 5; day >= 1; --day) {
    for (const auto &terminal : company.terminals) {
      const int64_t shift = book.openShift(terminal.userId, terminal.branchId, daysAgo(day, 4, pickInt(0, 20)));
      // A branch with no active menu gets an empty list here. Its shift is still opened and
      // closed, only without orders.
      const auto &menu = menus[terminal.branchId];
      const int orders = pickInt(3, 6);
      for (int o = 0; o < orders && !menu.empty(); ++o) {
        // Orders start two hours apart from 05:05. The sixth and last possible one opens at 15:05
        // and closes at 15:45, inside the shift, which ends at 17:00 or later.
        const int hour = 5 + o * 2;
        // Reached only when the branch has a menu; it must then have an entry with at least one
        // table, or at() throws or the pick has no valid range.
        const auto &tables = company.tables.at(terminal.branchId);
        const int64_t table = tables[static_cast<size_t>(pickInt(0, static_cast<int>(tables.size()) - 1))];
        const bool waiter = terminal.role == "waiter";
        // A cafe order is "hall" on a waiter's terminal and "takeaway" on others; elsewhere it is
        // "sale". The percentage is passed for waiters only, and is 0 outside a cafe.
        const int64_t order =
            book.openOrder(terminal.userId, terminal.branchId, table, shift,
                           company.cafe ? (waiter ? "hall" : "takeaway") : "sale",
                           company.cafe ? std::optional<int64_t>(pickInt(1, 6)) : std::nullopt,
                           waiter ? std::optional<double>(percent) : std::nullopt, daysAgo(day, hour, 5));
        std::vector<OrderBook::Line> lines;
        const int count = pickInt(1, 4);
        for (int l = 0; l < count; ++l) {
          const auto &[product, price] = menu[static_cast<size_t>(pickInt(0, static_cast<int>(menu.size()) - 1))];
          // Each line is drawn independently, so a product can appear in an order more than once.
          lines.push_back({product, static_cast<double>(pickInt(1, 3)), price});
        }
        book.addLines(order, lines, daysAgo(day, hour, 7));
        book.precheck(order, daysAgo(day, hour, 40));
        // About one order in ten is closed with 5000 here, the rest with 0; the next argument is a
        // random fraction between 0 and 1.
        book.close(order, pickInt(0, 9) == 0 ? 5000 : 0, pick(0, 1), daysAgo(day, hour, 45));
      }
      // Roughly one shift in three. Rounding before multiplying gives steps of 5,000 from 10,000
      // to 100,000: a draw of 7.4 becomes 35,000.
      if (pickInt(0, 2) == 0)
        book.addWaste(shift, terminal.userId, terminal.branchId, std::round(pick(2, 20)) * 5000,
                      "Taxi for supplies", daysAgo(day, 10));
      book.closeShift(shift, daysAgo(day, 17, pickInt(0, 30)));
    }
  }
}

} // namespace demo
