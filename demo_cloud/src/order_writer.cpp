/*
 * Reads orders, shifts and expenses from the database and builds the JSON for them. The list
 * methods select just the ids in the wanted order and pass each to order or shift, so a record has
 * the same form alone or in a list. RecordWriter supplies the connection, the company that limits
 * the queries, and the nested user and product records. Nothing here changes the database.
 */
#include "order_writer.h"

#include "database.h"
#include "record_writer.h"

namespace demo {

using nlohmann::json;

OrderWriter::OrderWriter(RecordWriter &records) : records_(records) {}

// Rows come in id order. A missing comment or cost price becomes JSON null instead of an empty
// text or 0. The company is not checked here, so the caller must know the order is its own.
json OrderWriter::items(int64_t orderId) {
  json out = json::array();
  auto st = records_.conn().prepare(
      "SELECT id, product_id, amount, type, comment, cost_price, price FROM order_items "
      "WHERE order_id = ? ORDER BY id");
  st.bind(orderId);
  while (st.step()) {
    out.push_back(json{{"id", st.integer(0)},
                       {"product", records_.productBrief(st.integer(1))},
                       {"amount", st.real(2)},
                       {"type", st.integer(3)},
                       {"comment", st.isNull(4) ? json(nullptr) : json(st.text(4))},
                       {"cost_price", st.isNull(5) ? json(nullptr) : json(st.real(5))},
                       {"price", st.real(6)}});
  }
  return out;
}

// Answers JSON null when the id is unknown or belongs to another company, so callers must test for
// that before reading fields. Column numbers below follow the SELECT list, and a change to one
// needs the same change in the other.
json OrderWriter::order(int64_t orderId, bool withItems) {
  auto st = records_.conn().prepare(R"SQL(SELECT id, num, user_id, sum, discount, terminal, cost_price,
    percent, comment, people_amount, table_id, order_type, filial_id, prechek, created_at, closed_at,
    is_closed FROM orders WHERE id = ? AND company_id = ?)SQL");
  st.bind(orderId, records_.companyId());
  if (!st.step())
    return nullptr;
  json price{{"sum", st.real(3)}, {"discount", st.real(4)}, {"terminal", st.real(5)}, {"cost_price", st.real(6)}};
  // The program reads "percent" as a number whenever the key is there: an order without one leaves it out.
  if (!st.isNull(7))
    price["percent"] = st.real(7);
  json o{{"id", st.integer(0)},
         {"num", st.integer(1)},
         {"user", records_.user(st.integer(2))},
         {"price", price},
         {"comment", st.isNull(8) ? json(nullptr) : json(st.text(8))},
         {"people_amount", st.isNull(9) ? json(nullptr) : json(st.integer(9))},
         {"table_id", st.integer(10)},
         {"order_type", st.text(11)},
         {"filial_id", st.integer(12)},
         {"prechek", st.integer(13) != 0},
         {"created_at", st.text(14)},
         {"closed_at", st.isNull(15) ? json(nullptr) : json(st.text(15))},
         {"is_closed", st.integer(16) != 0}};
  // Without items the key is absent, which differs from the empty array of an order that has none.
  if (withItems)
    o["items"] = items(orderId);
  return o;
}

// The flag is passed on to order, so a caller that needs just the totals avoids an item query for
// each order.
json OrderWriter::openOrders(bool withItems) {
  json out = json::array();
  auto st = records_.conn().prepare(
      "SELECT id FROM orders WHERE company_id = ? AND is_closed = 0 ORDER BY id");
  st.bind(records_.companyId());
  while (st.step())
    out.push_back(order(st.integer(0), withItems));
  return out;
}

// Both time bounds are inclusive and are compared with the stored strings, so they must use the
// same layout as closed_at.
json OrderWriter::closedOrders(const std::string &fromUtc, const std::string &toUtc,
                               int64_t productId) {
  json out = json::array();
  auto st = records_.conn().prepare(R"SQL(SELECT o.id FROM orders o WHERE o.company_id = ?
    AND o.is_closed = 1 AND o.closed_at BETWEEN ? AND ?
    AND (? = 0 OR EXISTS (SELECT 1 FROM order_items i WHERE i.order_id = o.id AND i.product_id = ?))
    ORDER BY o.closed_at, o.id)SQL");
  // productId is bound twice: as 0 it switches the product filter off, otherwise EXISTS looks for
  // it. An order holding the product on two lines is still listed once, where a join would repeat
  // it.
  st.bind(records_.companyId(), fromUtc, toUtc, productId, productId);
  while (st.step())
    out.push_back(order(st.integer(0), true));
  return out;
}

// Adds up amounts per product over closed orders only. Largest amounts come first, and equal
// amounts fall back to the product id, which keeps the order stable between calls.
json OrderWriter::soldProducts(const std::string &fromUtc, const std::string &toUtc) {
  json out = json::array();
  auto st = records_.conn().prepare(R"SQL(SELECT i.product_id, SUM(i.amount) FROM order_items i
    JOIN orders o ON o.id = i.order_id WHERE o.company_id = ? AND o.is_closed = 1
    AND o.closed_at BETWEEN ? AND ? GROUP BY i.product_id ORDER BY SUM(i.amount) DESC, i.product_id)SQL");
  st.bind(records_.companyId(), fromUtc, toUtc);
  while (st.step())
    out.push_back(json{{"product", records_.productBrief(st.integer(0))}, {"amount", st.real(1)}});
  return out;
}

// The earnings are computed from the orders and wastes at each call, so an open shift shows
// current figures. An unknown id or one of another company gives JSON null.
json OrderWriter::shift(int64_t shiftId) {
  Connection &c = records_.conn();
  auto st = c.prepare(
      "SELECT id, user_id, opened_at, closed_at FROM shifts WHERE id = ? AND company_id = ?");
  st.bind(shiftId, records_.companyId());
  if (!st.step())
    return nullptr;
  // Runs once for open and once for closed orders. An aggregate without GROUP BY yields one row
  // even when no order matches, so the step result needs no test, and COALESCE turns the empty
  // sums into 0.
  auto money = [&](int closed) {
    auto m = c.prepare("SELECT COALESCE(SUM(sum), 0), COALESCE(SUM(terminal), 0), "
                       "COALESCE(SUM(discount), 0) FROM orders WHERE shift_id = ? AND is_closed = ?");
    m.bind(shiftId, closed);
    m.step();
    return std::tuple{m.real(0), m.real(1), m.real(2)};
  };
  // Open orders contribute the running totals kept by OrderBook, and closed ones their final sums.
  // Just the closed discount is reported.
  const auto [openSum, openTerminal, openDiscount] = money(0);
  const auto [closedSum, closedTerminal, closedDiscount] = money(1);
  (void)openDiscount;
  const double wasted = c.scalarReal("SELECT SUM(amount) FROM wastes WHERE shift_id = ?", shiftId);
  json earned{{"open", {{"sum", openSum}, {"terminal", openTerminal}}},
              {"closed", {{"sum", closedSum}, {"terminal", closedTerminal}}},
              {"discount", closedDiscount},
              {"wasted", wasted}};
  return json{{"id", st.integer(0)},
              {"user", records_.user(st.integer(1))},
              {"opened_at", st.text(2)},
              {"closed_at", st.isNull(3) ? json(nullptr) : json(st.text(3))},
              {"earned", earned}};
}

// Picks finished shifts that overlap the range, not just those inside it: one from 08:00 to 20:00
// is found for 12:00 to 13:00.
json OrderWriter::shifts(const std::string &fromUtc, const std::string &toUtc) {
  json out = json::array();
  auto st = records_.conn().prepare(R"SQL(SELECT id FROM shifts WHERE company_id = ?
    AND closed_at IS NOT NULL AND opened_at <= ? AND closed_at >= ? ORDER BY opened_at, id)SQL");
  // The end of the range is bound first, because it is compared with opened_at and the start with
  // closed_at.
  st.bind(records_.companyId(), toUtc, fromUtc);
  while (st.step())
    out.push_back(shift(st.integer(0)));
  return out;
}

// Takes shifts still without a closing time, whatever day they were opened, so no range is needed.
json OrderWriter::openShifts() {
  json out = json::array();
  auto st = records_.conn().prepare(
      "SELECT id FROM shifts WHERE company_id = ? AND closed_at IS NULL ORDER BY opened_at, id");
  st.bind(records_.companyId());
  while (st.step())
    out.push_back(shift(st.integer(0)));
  return out;
}

// Selected by filial and creation time, both bounds included, and not by shift, so expenses
// recorded without a shift appear here too.
json OrderWriter::wastes(int64_t filialId, const std::string &fromUtc, const std::string &toUtc) {
  json out = json::array();
  auto st = records_.conn().prepare(R"SQL(SELECT id, amount, comment, user_id, created_at FROM wastes
    WHERE company_id = ? AND filial_id = ? AND created_at BETWEEN ? AND ? ORDER BY created_at, id)SQL");
  st.bind(records_.companyId(), filialId, fromUtc, toUtc);
  while (st.step())
    out.push_back(json{{"id", st.integer(0)},
                       {"amount", st.real(1)},
                       {"comment", st.text(2)},
                       {"user", records_.user(st.integer(3))},
                       {"created_at", st.text(4)}});
  return out;
}

} // namespace demo
