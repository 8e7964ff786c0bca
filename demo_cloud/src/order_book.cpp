/*
 * Writes shift, order and waste changes to the database and logs order events as JSON snapshots.
 * An order is opened, gains or loses item amounts, may be pre-checked and is then closed.
 * Snapshots are read back through OrderWriter, so each method changes the rows first and logs
 * afterwards. Item changes also refresh the running total before their print job copies the order.
 */
#include "order_book.h"

#include "database.h"
#include "order_writer.h"
#include "record_writer.h"

#include <map>
#include <nlohmann/json.hpp>

namespace demo {

using nlohmann::json;

OrderBook::OrderBook(Connection &conn, RecordWriter &records) : conn_(conn), records_(records) {}

void OrderBook::log(const std::string &type, const std::string &data, const std::string &at) {
  conn_.insert("INSERT INTO order_logs (company_id, type, data, created_at) VALUES (?, ?, ?, ?)",
               records_.companyId(), type, data, at);
}

int64_t OrderBook::openShift(int64_t userId, int64_t filialId, const std::string &at) {
  return conn_.insert(
      "INSERT INTO shifts (company_id, user_id, filial_id, opened_at) VALUES (?, ?, ?, ?)",
      records_.companyId(), userId, filialId, at);
}

// The closed_at test makes a repeated close harmless: the first closing time stays.
void OrderBook::closeShift(int64_t shiftId, const std::string &at) {
  conn_.change("UPDATE shifts SET closed_at = ? WHERE id = ? AND closed_at IS NULL", at, shiftId);
}

// Order numbers restart for each company and day, the day being the first 10 characters of the
// timestamp. If the highest number for that date is 7, the next order gets 8; the first order of a
// new date gets 1. The times must therefore begin with a fixed-width date.
int64_t OrderBook::openOrder(int64_t userId, int64_t filialId, int64_t tableId,
                             std::optional<int64_t> shiftId, const std::string &orderType,
                             std::optional<int64_t> people, std::optional<double> percent,
                             const std::string &at) {
  const int64_t num =
      conn_
          .scalarInt("SELECT COALESCE(MAX(num), 0) + 1 FROM orders WHERE company_id = ? AND "
                     "substr(created_at, 1, 10) = substr(?, 1, 10)",
                     records_.companyId(), at)
          .value_or(1);
  const int64_t id = conn_.insert(
      R"SQL(INSERT INTO orders (company_id, num, user_id, filial_id, table_id, shift_id, order_type,
      people_amount, percent, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?))SQL",
      records_.companyId(), num, userId, filialId, tableId, shiftId, orderType, people, percent, at);
  OrderWriter orders(records_);
  log("open-order", orders.order(id).dump(), at);
  return id;
}

// An open order shows its running total, so the monitoring and the open shifts move as items come.
void OrderBook::refreshSum(int64_t orderId) {
  // Two items at 15000 with a percent of 10 give 30000 * 1.1 = 33000. A missing percent counts as
  // 0, and an order without items totals 0.
  conn_.change(R"SQL(UPDATE orders SET sum = (SELECT COALESCE(SUM(amount * price), 0) FROM order_items
    WHERE order_id = orders.id) * (1 + COALESCE(percent, 0) / 100.0) WHERE id = ?)SQL",
               orderId);
}

// Groups the given items by department and logs all the resulting jobs as one entry. itemIds and
// amounts run in parallel, so they must have the same length. The items must still exist in the
// order, since their details are looked up there; an id that is not found is skipped.
void OrderBook::printJob(int64_t orderId, const std::vector<int64_t> &itemIds,
                         const std::vector<double> &amounts, const std::string &at, bool failed) {
  OrderWriter orders(records_);
  const json order = orders.order(orderId, false);
  const int64_t filialId = order["filial_id"].get<int64_t>();
  // The department with the lowest id in the order's filial takes items whose product has no
  // department there.
  const auto fallbackDepartment =
      conn_.scalarInt("SELECT id FROM departments WHERE company_id = ? AND filial_id = ? ORDER BY id",
                      records_.companyId(), filialId);
  std::map<int64_t, json> byDepartment;
  const json all = orders.items(orderId);
  for (size_t i = 0; i < itemIds.size(); ++i) {
    for (const auto &item : all) {
      if (item["id"].get<int64_t>() != itemIds[i])
        continue;
      // The copy carries the amount of this event, not the stored total: a refusal prints -1 even
      // when 2 remain on the item.
      json printed = item;
      printed["amount"] = amounts[i];
      const json &dept = item["product"]["department"];
      // A product's own department is used only if it belongs to the order's filial. With no
      // fallback either, the items gather under 0.
      int64_t deptId = fallbackDepartment.value_or(0);
      if (dept.is_object() && dept["filial_id"].get<int64_t>() == filialId)
        deptId = dept["id"].get<int64_t>();
      byDepartment[deptId].push_back(printed);
    }
  }
  json jobs = json::array();
  for (auto &[deptId, items] : byDepartment) {
    // Items whose department yields no record are left out of the jobs.
    json dept = records_.department(deptId);
    if (dept.is_null())
      continue;
    jobs.push_back(json{{"order", order},
                        {"department", dept},
                        {"items", items},
                        {"created_at", at},
                        {"error_time", failed ? json(at) : json(nullptr)}});
  }
  // When no job remains, no log entry is written.
  if (!jobs.empty())
    log("print-order", jobs.dump(), at);
}

void OrderBook::addLines(int64_t orderId, const std::vector<Line> &lines, const std::string &at) {
  std::vector<int64_t> ids;
  std::vector<double> amounts;
  for (const auto &line : lines) {
    const int type = static_cast<int>(
        conn_.scalarInt("SELECT type FROM products WHERE id = ?", line.productId).value_or(2));
    // The storage price is copied into the item, so the cost computed at closing does not follow
    // later price changes.
    const double cost = conn_.scalarReal(
        "SELECT price FROM storages WHERE product_id = ? AND company_id = ?", line.productId,
        records_.companyId());
    ids.push_back(conn_.insert("INSERT INTO order_items (order_id, product_id, amount, type, "
                               "cost_price, price) VALUES (?, ?, ?, ?, ?, ?)",
                               orderId, line.productId, line.amount, type, cost, line.price));
    amounts.push_back(line.amount);
  }
  // Both calls read the stored items, so they come after the whole loop, and the printed order
  // shows the new total.
  refreshSum(orderId);
  printJob(orderId, ids, amounts, at, false);
}

// The item row stays even at amount 0, which lets printJob still find its product. Refusing 3 of 2
// leaves 0 on the item, while the print job carries -3.
void OrderBook::refuse(int64_t orderId, int64_t itemId, double amount, const std::string &at,
                       bool printerFailed) {
  conn_.change("UPDATE order_items SET amount = MAX(amount - ?, 0) WHERE id = ? AND order_id = ?",
               amount, itemId, orderId);
  refreshSum(orderId);
  printJob(orderId, {itemId}, {-amount}, at, printerFailed);
}

// The flag is set before the order is read, so the logged copy already shows it.
void OrderBook::precheck(int64_t orderId, const std::string &at) {
  conn_.change("UPDATE orders SET prechek = 1 WHERE id = ?", orderId);
  OrderWriter orders(records_);
  log("precheck", orders.order(orderId).dump(), at);
}

// Replaces the running total with the final one, which also takes off the discount. Items of
// 100000 with percent 10 and discount 4950 give 100000 + 10000 - 4950 = 105050. The total cannot
// fall below 0, however large the discount.
void OrderBook::close(int64_t orderId, double discount, double terminalShare,
                      const std::string &at) {
  const double itemsTotal = conn_.scalarReal(
      "SELECT SUM(amount * price) FROM order_items WHERE order_id = ?", orderId);
  const double cost = conn_.scalarReal(
      "SELECT SUM(amount * COALESCE(cost_price, 0)) FROM order_items WHERE order_id = ?", orderId);
  const double percent =
      conn_.scalarReal("SELECT COALESCE(percent, 0) FROM orders WHERE id = ?", orderId);
  const double service = itemsTotal / 100.0 * percent;
  const double sum = std::max(0.0, itemsTotal + service - discount);
  // The card part is cut down to a whole hundred: half of 105050 is 52525, stored as 52500.
  const double terminal = static_cast<double>(static_cast<int64_t>(sum * terminalShare / 100)) * 100;
  conn_.change("UPDATE orders SET is_closed = 1, closed_at = ?, sum = ?, discount = ?, terminal = ?, "
               "cost_price = ? WHERE id = ?",
               at, sum, discount, terminal, cost, orderId);
  OrderWriter orders(records_);
  log("close-order", orders.order(orderId).dump(), at);
}

// Without a shift the expense is stored but does not count in any shift's "wasted" figure, which
// is summed by shift id.
int64_t OrderBook::addWaste(std::optional<int64_t> shiftId, int64_t userId, int64_t filialId,
                            double amount, const std::string &comment, const std::string &at) {
  return conn_.insert("INSERT INTO wastes (company_id, shift_id, user_id, filial_id, amount, comment, "
                      "created_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      records_.companyId(), shiftId, userId, filialId, amount, comment, at);
}

} // namespace demo
