/*
 * Answers the read-only reporting routes: orders, sold products, shifts, wastes and the order log.
 * The handlers that take a period have periodOf turn two query fields into UTC bounds. All but the
 * log then go through readRecords, which builds a RecordWriter for the caller's company on one
 * read, and an OrderWriter on top of it makes the answer. The log builds its JSON text by hand and
 * hands it to the context as a raw answer. The handlers hold the ServiceContext by reference, so
 * it must outlive the router.
 */
#include "order_writer.h"
#include "route_support.h"
#include "router.h"
#include "routes.h"
#include "time_text.h"

namespace demo {

using nlohmann::json;

namespace {

// A report period, typed in the workstation's local time, as UTC bounds.
std::pair<std::string, std::string> periodOf(const RequestContext &ctx, const char *startKey, const char *endKey) {
  // The end flag tells localToUtc which side of the period the text stands for; the key is kept so
  // that the error names the field the caller used.
  auto bound = [&](const char *key, bool end) {
    const std::string text = ctx.query(key);
    // An absent field and an empty one are refused alike, since query() answers an empty text for
    // both.
    if (text.empty())
      throw ApiError::invalid(key, std::string("The ") + key + " field is required.");
    const auto utc = TimeText::localToUtc(text, end);
    if (!utc)
      throw ApiError::invalid(key, std::string("The ") + key + " must look like 2024-03-01 18:30:00.");
    return *utc;
  };
  // A braced list is evaluated left to right, so when both fields are missing the error names the
  // start.
  return {bound(startKey, false), bound(endKey, true)};
}

// The null returned here is never sent: dispatch looks at the raw answer first and puts that text
// under "data".
json logs(ServiceContext &s, RequestContext &ctx) {
  const auto [from, to] = periodOf(ctx, "from", "to");
  std::string out = s.db.read([&](Connection &c) {
    std::string text = "[";
    // BETWEEN takes in both bounds and compares texts, so the bounds must be written in the same
    // format as created_at. Entries of the same moment are ordered by id, which keeps the answer
    // stable.
    auto st = c.prepare("SELECT id, type, data, created_at FROM order_logs WHERE company_id = ? AND created_at "
                        "BETWEEN ? AND ? ORDER BY created_at, id");
    st.bind(ctx.companyId(), from, to);
    while (st.step()) {
      // The text starts as "[", of length 1, so a greater length means an entry is already there
      // and needs a comma; no rows give "[]". As the stored data is pasted in unparsed, the whole
      // answer is valid JSON only while each entry's data is.
      if (text.size() > 1)
        text += ',';
      // The entry's data was written by the order book as JSON text; the rest is ours.
      text += "{\"id\":" + std::to_string(st.integer(0)) + ",\"type\":" + json(st.text(1)).dump() +
              ",\"data\":" + st.text(2) + ",\"created_at\":" + json(st.text(3)).dump() + "}";
    }
    return text + "]";
  });
  ctx.answerRaw(std::move(out));
  return nullptr;
}

} // namespace

void registerReportRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "orders", anyone, [&s](RequestContext &ctx) {
    // The two flags have opposite defaults: items are included unless the value is exactly "0",
    // and closed orders are answered only when it is exactly "1".
    const bool withItems = ctx.query("with_items") != "0";
    const bool closed = ctx.query("is_closed") == "1";
    return readRecords(s, ctx, [&](RecordWriter &r) {
      OrderWriter orders(r);
      if (!closed)
        return orders.openOrders(withItems);
      // The window is the last 86400 seconds, a rolling 24 hours and not a calendar day: a call at
      // 18:30 reaches back to 18:30 of the day before.
      return orders.closedOrders(TimeText::utc(TimeText::now() - 86400), TimeText::utcNow());
    });
  });
  router.add("GET", "v1", "report/order", anyone, [&s](RequestContext &ctx) {
    const auto [from, to] = periodOf(ctx, "start", "end");
    return readRecords(s, ctx, [&](RecordWriter &r) { return OrderWriter(r).closedOrders(from, to); });
  });
  router.add("GET", "v1", "report/product", anyone, [&s](RequestContext &ctx) {
    const auto [from, to] = periodOf(ctx, "start", "end");
    return readRecords(s, ctx, [&](RecordWriter &r) { return OrderWriter(r).soldProducts(from, to); });
  });
  router.add("GET", "v1", "report/product/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Product");
    const auto [from, to] = periodOf(ctx, "start", "end");
    return readRecords(s, ctx, [&](RecordWriter &r) {
      // Called only for its 404, as the record itself is dropped. Without it an unknown id would
      // go straight into the order query. Deleted products still pass, so their past sales can be
      // reported.
      found(r.product(id), "Product");
      return OrderWriter(r).closedOrders(from, to, id);
    });
  });
  router.add("GET", "v1", "log", anyone, [&s](RequestContext &ctx) { return logs(s, ctx); });
  router.add("GET", "v1", "shift", anyone, [&s](RequestContext &ctx) {
    const auto [from, to] = periodOf(ctx, "from", "to");
    return readRecords(s, ctx, [&](RecordWriter &r) { return OrderWriter(r).shifts(from, to); });
  });
  router.add("GET", "v1", "shift/calculate-income", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [&](RecordWriter &r) { return OrderWriter(r).openShifts(); });
  });
  router.add("GET", "v1", "waste", anyone, [&s](RequestContext &ctx) {
    // The query text is wrapped as a JSON string because toInteger reads JSON values. This comes
    // before the period, so a bad branch is reported ahead of a bad date.
    const auto branch = FieldReader::toInteger(json(ctx.query("filial_id")));
    if (!branch)
      throw ApiError::invalid("filial_id", "The filial_id field is required.");
    const auto [from, to] = periodOf(ctx, "start_date", "end_date");
    return readRecords(s, ctx, [&](RecordWriter &r) {
      // Uses the connection of the report itself, so the check and the wastes come from the same
      // read. A branch of another company gets the same answer as one that does not exist.
      if (!ownedBy(r.conn(), "branches", *branch, ctx.companyId()))
        throw ApiError::invalid("filial_id", "The selected branch does not exist.");
      return OrderWriter(r).wastes(*branch, from, to);
    });
  });
}

} // namespace demo
