/*
 * Runs stock counts for a company's main storage or one of its branches. A count is opened empty,
 * filled by sending its items as often as needed, then completed or removed; a filled completed_at
 * closes it, and calls that change an existing count pass through openCount and requireOpen first.
 * refreshFigures derives the amounts before and the costs from the stock ledger, and completion
 * alone sets the ledger's balances. Answers that show a count are built by inventoryJson from the
 * stored rows.
 */
#include "route_support.h"
#include "router.h"
#include "routes.h"
#include "stock_ledger.h"
#include "time_text.h"

#include <map>

namespace demo {

using nlohmann::json;

namespace {

// Gives null when no row matches both id and company, which the single-record route hands to
// found(). Lists leave the items out and so save a product lookup per item.
json inventoryJson(RecordWriter &r, int64_t id, bool withItems) {
  auto st = r.conn().prepare("SELECT id, filial_id, total_cost_price_after, total_cost_price_before, started_at, "
                             "completed_at, user_uuid FROM inventories WHERE id = ? AND company_id = ?");
  st.bind(id, r.companyId());
  if (!st.step())
    return nullptr;
  json out{{"id", st.integer(0)},
           {"filial_id", st.isNull(1) ? json(nullptr) : json(st.integer(1))},
           {"total_cost_price_after", st.real(2)},
           {"total_cost_price_before", st.real(3)},
           {"started_at", st.text(4)},
           {"completed_at", st.isNull(5) ? json(nullptr) : json(st.text(5))},
           {"user_id", st.text(6)}};
  if (withItems) {
    json items = json::array();
    auto it = r.conn().prepare(
        "SELECT id, product_id, amount_before, amount_after, cost_price_before, cost_price_after, created_at, "
        "updated_at FROM inventory_items WHERE inventory_id = ? ORDER BY id");
    it.bind(id);
    while (it.step()) {
      json product = r.product(it.integer(1));
      items.push_back(json{{"id", it.integer(0)},
                           {"product", product},
                           {"type", product["type"]},
                           {"amount_before", it.real(2)},
                           {"amount_after", it.real(3)},
                           {"cost_price_before", it.real(4)},
                           {"cost_price_after", it.real(5)},
                           {"created_at", it.text(6)},
                           {"updated_at", it.text(7)}});
    }
    out["items"] = items;
  }
  return out;
}

// branch is empty for the main storage; open means that completed_at is still NULL.
struct Count {
  std::optional<int64_t> branch;
  bool open;
};

// The company is part of the condition, so the id of another company's inventory is answered as
// not found.
Count openCount(Connection &c, int64_t companyId, int64_t id) {
  auto st = c.prepare("SELECT filial_id, completed_at FROM inventories WHERE id = ? AND company_id = ?");
  st.bind(id, companyId);
  if (!st.step())
    throw ApiError::notFound("Inventory");
  return {st.optInteger(0), st.isNull(1)};
}

void requireOpen(const Count &count) {
  if (!count.open)
    throw ApiError::invalid("inventory", "The inventory is already completed.");
}

// Sets each item's amount before and both costs from the storage as it stands now, and the totals.
void refreshFigures(Connection &c, int64_t companyId, int64_t id, std::optional<int64_t> branch) {
  StockLedger stock(c, companyId);
  auto st = c.prepare("SELECT id, product_id, amount_after FROM inventory_items WHERE inventory_id = ?");
  st.bind(id);
  double before = 0, after = 0;
  while (st.step()) {
    // Both figures use the present cost price, so their difference comes from the amounts alone:
    // with 10 in stock, 8 counted and a cost of 2.5, the item gets 25 before and 20 after.
    const double amount = stock.amount(branch, st.integer(1));
    const double cost = stock.costPrice(branch, st.integer(1));
    c.change("UPDATE inventory_items SET amount_before = ?, cost_price_before = ?, cost_price_after = ? "
             "WHERE id = ?",
             amount, amount * cost, st.real(2) * cost, st.integer(0));
    before += amount * cost;
    after += st.real(2) * cost;
  }
  // The totals are summed from the same values as the rows, so inventory and items agree after a
  // refresh. With no items both become 0.
  c.change("UPDATE inventories SET total_cost_price_before = ?, total_cost_price_after = ? WHERE id = ?", before,
           after, id);
}

json create(ServiceContext &s, RequestContext &ctx) {
  FieldReader in(ctx.object());
  const auto branch = in.integer("filial_id", false);
  in.check();
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    if (branch && !ownedBy(c, "branches", *branch, ctx.companyId()))
      throw ApiError::invalid("filial_id", "The selected branch does not exist.");
    // IS instead of = lets an empty branch match the NULL of the main storage; = is not true for
    // NULL, so a second open count there would get through.
    if (c.scalarInt("SELECT id FROM inventories WHERE company_id = ? AND completed_at IS NULL AND "
                    "filial_id IS ?",
                    ctx.companyId(), branch))
      throw ApiError::invalid("filial_id", "An open inventory already exists for this storage.");
    const int64_t id = c.insert("INSERT INTO inventories (company_id, filial_id, user_uuid, started_at) "
                                "VALUES (?, ?, ?, ?)",
                                ctx.companyId(), branch, ctx.auth().uuid, TimeText::utcNow());
    return inventoryJson(r, id, true);
  });
}

// The program sends the whole list of counted items each time: it replaces the count's items.
json addItems(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Inventory");
  FieldReader in(ctx.object());
  const json *rows = in.array("items");
  // counted keeps the last amount sent for a product, order its first position in the list.
  // Amounts 5 and then 7 for one product give a single entry of 7.
  std::map<int64_t, double> counted;
  std::vector<int64_t> order;
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    const Count count = openCount(c, ctx.companyId(), id);
    requireOpen(count);
    if (rows)
      for (size_t i = 0; i < rows->size(); ++i) {
        FieldReader row((*rows)[i]);
        const auto product = row.integer("product_id");
        const auto type = row.integer("type", false);
        const auto amount = row.real("amount_after");
        const std::string key = "items." + std::to_string(i);
        if (row.hasErrors() || !product || !amount) {
          in.fail(key, "Each item needs a product_id and an amount_after.");
          continue;
        }
        const auto actual = c.scalarInt("SELECT type FROM products WHERE id = ? AND company_id = ?", *product,
                                        ctx.companyId());
        if (!actual || (type && *type != *actual))
          in.fail(key, "The product does not exist.");
        else if (*amount < 0)
          in.fail(key, "The counted amount cannot be negative.");
        else {
          if (!counted.count(*product))
            order.push_back(*product);
          counted[*product] = *amount;
        }
      }
    in.check();
    const std::string now = TimeText::utcNow();
    // Drops items that the new list no longer names. The ids travel as one JSON array because a
    // placeholder holds a single value. An empty order becomes [], for which NOT IN is true on
    // each row, so the count is emptied.
    c.change("DELETE FROM inventory_items WHERE inventory_id = ? AND product_id NOT IN (SELECT value FROM "
             "json_each(?))",
             id, json(order).dump());
    // A product already in the count keeps its row id and created_at, since the conflict branch
    // sets only the amount and updated_at. The zeros of a new row last until refreshFigures fills
    // them.
    for (int64_t product : order)
      c.change("INSERT INTO inventory_items (inventory_id, product_id, amount_before, amount_after, "
               "cost_price_before, cost_price_after, created_at, updated_at) VALUES (?, ?, 0, ?, 0, 0, ?, ?) "
               "ON CONFLICT (inventory_id, product_id) DO UPDATE SET amount_after = excluded.amount_after, "
               "updated_at = excluded.updated_at",
               id, product, counted[product], now, now);
    refreshFigures(c, ctx.companyId(), id, count.branch);
    return inventoryJson(r, id, true);
  });
}

// Completing a count makes the counted amounts the storage's balances.
json complete(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Inventory");
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    const Count count = openCount(c, ctx.companyId(), id);
    requireOpen(count);
    // Has to run before the balances are set: the ledger would otherwise return the counted
    // amounts, and amount_before would lose what the storage held.
    refreshFigures(c, ctx.companyId(), id, count.branch);
    StockLedger stock(c, ctx.companyId());
    auto st = c.prepare("SELECT product_id, amount_after FROM inventory_items WHERE inventory_id = ?");
    st.bind(id);
    // Balances are set, not added to: a count of 8 is handed over as the balance 8, whatever was
    // there. Products outside the count are not touched by this loop.
    while (st.step())
      stock.set(count.branch, st.integer(0), st.real(1));
    c.change("UPDATE inventories SET completed_at = ? WHERE id = ?", TimeText::utcNow(), id);
    return inventoryJson(r, id, true);
  });
}

// Takes an open count only. Its items have not changed any stock yet, so there is nothing to put
// back.
json remove(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Inventory");
  return s.db.write([&](Connection &c) {
    requireOpen(openCount(c, ctx.companyId(), id));
    c.change("DELETE FROM inventory_items WHERE inventory_id = ?", id);
    c.change("DELETE FROM inventories WHERE id = ?", id);
    return json(nullptr);
  });
}

} // namespace

// The handlers hold s by reference, so the service context must live as long as the router may
// call them. Reading is registered for anyone, changing for the stock role.
void registerInventoryRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "inventarizations", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [&](RecordWriter &r) {
      json out = json::array();
      auto st = r.conn().prepare("SELECT id FROM inventories WHERE company_id = ? ORDER BY id DESC");
      st.bind(ctx.companyId());
      while (st.step())
        out.push_back(inventoryJson(r, st.integer(0), false));
      return out;
    });
  });
  router.add("GET", "v1", "inventarizations/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Inventory");
    return readRecords(s, ctx, [&](RecordWriter &r) { return found(inventoryJson(r, id, true), "Inventory"); });
  });
  router.add("POST", "v1", "inventarizations", stock, [&s](RequestContext &ctx) { return create(s, ctx); });
  router.add("POST", "v1", "inventarizations/{id}/items", stock,
             [&s](RequestContext &ctx) { return addItems(s, ctx); });
  router.add("PUT", "v1", "inventarizations/{id}/complete", stock,
             [&s](RequestContext &ctx) { return complete(s, ctx); });
  router.add("DELETE", "v1", "inventarizations/{id}", stock, [&s](RequestContext &ctx) { return remove(s, ctx); });
}

} // namespace demo
