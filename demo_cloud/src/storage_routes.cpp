/*
 * Serves the storage routes: stock lists for the main storage and for a branch, a barcode search,
 * a branch cost summary and updates of default amounts. Each handler checks its input, then does
 * its database work inside one readRecords or write callback, and the returned JSON is the answer.
 * Rows of both storage tables pass through storageJson, so their queries share one column order.
 * Failures leave the handlers as thrown ApiError values.
 */
#include "route_support.h"
#include "router.h"
#include "routes.h"

namespace demo {

using nlohmann::json;

namespace {

// Expects the columns id, product_id, amount, default_amount, price in that order; a query that
// changes the order would mix up the fields without an error. A NULL price is sent as null, which
// keeps "no price known" apart from a price of 0.
json storageJson(RecordWriter &r, Statement &st) {
  json product = r.product(st.integer(1));
  return json{{"id", st.integer(0)},
              {"product", product},
              {"amount", st.real(2)},
              {"type", product["type"]},
              {"price", st.isNull(4) ? json(nullptr) : json(st.real(4))},
              {"default_amount", st.real(3)}};
}

// Ends inside the WHERE clause with a trailing space, so callers can append another AND condition
// or an ORDER BY. The company id is the first parameter, and appended ones follow it.
const char *kMainRows = "SELECT s.id, s.product_id, s.amount, s.default_amount, s.price FROM storages s "
                        "JOIN products p ON p.id = s.product_id WHERE s.company_id = ? AND p.deleted = 0 ";

json mainStorage(ServiceContext &s, RequestContext &ctx) {
  return readRecords(s, ctx, [&](RecordWriter &r) {
    r.products(0); // one pass over the catalog fills the cache the rows are built from
    json out = json::array();
    auto st = r.conn().prepare(std::string(kMainRows) + "ORDER BY s.id");
    st.bind(ctx.companyId());
    while (st.step())
      out.push_back(storageJson(r, st));
    return out;
  });
}

json searchByBarcode(ServiceContext &s, RequestContext &ctx) {
  const std::string barcode = ctx.query("barcode");
  if (barcode.empty())
    throw ApiError::invalid("barcode", "The barcode field is required.");
  return readRecords(s, ctx, [&](RecordWriter &r) {
    auto st = r.conn().prepare(std::string(kMainRows) + "AND p.barcode = ? ORDER BY s.id");
    st.bind(ctx.companyId(), barcode);
    // One row answers the search: when several products share the barcode, the storage row with
    // the lowest id wins.
    if (!st.step())
      throw ApiError::notFound("Product with this barcode in the storage");
    json storage = storageJson(r, st);
    // The top-level amount is sent as text while the nested storage keeps the number, so a stock
    // of 5 appears as "5.0" outside and 5.0 inside.
    std::string amount = json(storage["amount"]).dump();
    return json{{"id", storage["id"]}, {"barcode", barcode}, {"amount", amount}, {"storage", storage}};
  });
}

// Turns an optional branch id into one that belongs to the company. A branch of another company
// gets the same answer as one that does not exist, so the reply does not reveal it. key names the
// request field that the error is reported under.
int64_t requireBranch(Connection &c, int64_t companyId, std::optional<int64_t> branch, const char *key) {
  if (!branch)
    throw ApiError::invalid(key, std::string("The ") + key + " field is required.");
  if (!ownedBy(c, "branches", *branch, companyId))
    throw ApiError::invalid(key, "The selected branch does not exist.");
  return *branch;
}

json branchStorage(ServiceContext &s, RequestContext &ctx) {
  const auto branch = FieldReader::toInteger(json(ctx.query("filial_id")));
  return readRecords(s, ctx, [&](RecordWriter &r) {
    // Ownership is settled before the query, which filters by branch id alone.
    const int64_t id = requireBranch(r.conn(), ctx.companyId(), branch, "filial_id");
    json out = json::array();
    auto st = r.conn().prepare(
        "SELECT f.id, f.product_id, f.amount, f.default_amount, f.price FROM filial_storages f JOIN products p "
        "ON p.id = f.product_id WHERE f.filial_id = ? AND p.deleted = 0 ORDER BY f.id");
    st.bind(id);
    while (st.step()) {
      json row = storageJson(r, st);
      row["filial_id"] = id;
      out.push_back(std::move(row));
    }
    return out;
  });
}

json costSummary(ServiceContext &s, RequestContext &ctx) {
  FieldReader in(ctx.object());
  const auto branch = in.integer("filial_id");
  in.check();
  return readRecords(s, ctx, [&](RecordWriter &r) {
    const int64_t id = requireBranch(r.conn(), ctx.companyId(), branch, "filial_id");
    // Negative balances count as zero, so they do not reduce the totals. With 3 pieces at cost 2
    // and sale price 5, and another product at -4, the result is a count of 1, a cost of 6 and a
    // sale value of 15. Missing prices count as 0, and the outer COALESCE turns the NULL that SUM
    // gives for no rows into 0.
    auto st = r.conn().prepare(
        "SELECT COUNT(CASE WHEN f.amount > 0 THEN 1 END), COALESCE(SUM(MAX(f.amount, 0) * COALESCE(f.price, 0)), 0), "
        "COALESCE(SUM(MAX(f.amount, 0) * COALESCE(p.price, 0)), 0) FROM filial_storages f JOIN products p "
        "ON p.id = f.product_id WHERE f.filial_id = ? AND p.deleted = 0");
    st.bind(id);
    // An aggregate without GROUP BY yields one row even for an empty branch, so there is no "no
    // row" case to handle.
    st.step();
    return json{{"filial_id", id},
                {"total_product_count", st.integer(0)},
                {"products_cost_price", st.real(1)},
                {"products_sale_price", st.real(2)}};
  });
}

// Serves both tables; the flag picks the id field expected in the request and repeated in the
// answer, as well as the table updated.
json defaultAmounts(ServiceContext &s, RequestContext &ctx, bool branch) {
  const char *idKey = branch ? "filial_storage_id" : "storage_id";
  FieldReader in(ctx.object());
  const json *rows = in.array("data");
  std::vector<std::pair<int64_t, double>> changes;
  if (rows)
    for (size_t i = 0; i < rows->size(); ++i) {
      FieldReader row((*rows)[i]);
      const auto id = row.integer(idKey);
      const auto amount = row.real("amount");
      // A bad entry is recorded under its index, such as data.2, and the loop goes on, so
      // in.check() can report the bad entries together before anything is written.
      if (row.hasErrors() || !id || !amount || *amount < 0)
        in.fail("data." + std::to_string(i), std::string("Each entry needs a ") + idKey +
                                                  " and an amount of 0 or more.");
      else
        changes.emplace_back(*id, *amount);
    }
  in.check();
  return s.db.write([&](Connection &c) {
    for (const auto &[id, amount] : changes) {
      const int64_t n =
          branch ? c.change("UPDATE filial_storages SET default_amount = ? WHERE id = ? AND company_id = ?",
                            amount, id, ctx.companyId())
                 : c.change("UPDATE storages SET default_amount = ? WHERE id = ? AND company_id = ?", amount,
                            id, ctx.companyId());
      // No changed row means that the id is unknown or belongs to another company; both are
      // reported as not found.
      if (n == 0)
        throw ApiError::notFound("Storage record");
    }
    json out = json::array();
    for (const auto &[id, amount] : changes)
      out.push_back(json{{idKey, id}, {"default_amount", amount}});
    return out;
  });
}

} // namespace

// The handlers capture s by reference, so the ServiceContext must outlive the router. Reading is
// open to the anyone role set, while changing default amounts takes stock.
void registerStorageRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "storages", anyone, [&s](RequestContext &ctx) { return mainStorage(s, ctx); });
  router.add("GET", "v1", "storages/search-barcode", anyone,
             [&s](RequestContext &ctx) { return searchByBarcode(s, ctx); });
  router.add("POST", "v1", "storages/cost-price", anyone, [&s](RequestContext &ctx) { return costSummary(s, ctx); });
  router.add("PUT", "v1", "storages/default-amount", stock,
             [&s](RequestContext &ctx) { return defaultAmounts(s, ctx, false); });
  router.add("GET", "v1", "filials/storages", anyone, [&s](RequestContext &ctx) { return branchStorage(s, ctx); });
  router.add("PUT", "v1", "filials/storages/default-amount", stock,
             [&s](RequestContext &ctx) { return defaultAmounts(s, ctx, true); });
}

} // namespace demo
