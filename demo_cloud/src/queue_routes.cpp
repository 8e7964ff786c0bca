/*
 * Lists, reads, creates, changes and deletes the services of the caller's company. Each route
 * takes the company from the request context and puts it in the SQL condition, so an id of another
 * company behaves like one that does not exist. Creating and changing share serviceSave, and the
 * records sent back come from serviceJson, so they have the same shape.
 */
#include "route_support.h"
#include "router.h"
#include "routes.h"

namespace demo {

using nlohmann::json;

namespace {

// Gives null when the id is unknown or belongs to another company. The price is read as text, as
// it was stored.
json serviceJson(Connection &c, int64_t companyId, int64_t id) {
  auto st = c.prepare("SELECT id, name, type, price FROM services WHERE id = ? AND company_id = ?");
  st.bind(id, companyId);
  if (!st.step())
    return nullptr;
  return json{{"id", st.integer(0)}, {"name", st.text(1)}, {"type", st.text(2)}, {"price", st.text(3)}};
}

// An empty id means insert, a given one means update.
json serviceSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  FieldReader in(ctx.object());
  const std::string name = in.text("name");
  const std::string type = in.text("type");
  const auto price = in.real("price");
  // An empty type is not tested by this rule.
  if (!type.empty() && type != "fast" && type != "slow")
    in.fail("type", "The type must be fast or slow.");
  if (price && *price < 0)
    in.fail("price", "The price cannot be negative.");
  // Comes after both field rules and before the database is touched.
  in.check();
  // The price is kept as the text the client sent, as the record carries it.
  const std::string priceText = ctx.object().at("price").is_string() ? ctx.object().at("price").get<std::string>()
                                                                    : ctx.object().at("price").dump();
  return s.db.write([&](Connection &c) {
    int64_t rowId = id.value_or(0);
    if (id) {
      // No changed row means there is no such service in this company.
      if (c.change("UPDATE services SET name = ?, type = ?, price = ? WHERE id = ? AND company_id = ?", name, type,
                   priceText, *id, ctx.companyId()) == 0)
        throw ApiError::notFound("Service");
    } else {
      rowId = c.insert("INSERT INTO services (company_id, name, type, price) VALUES (?, ?, ?, ?)", ctx.companyId(),
                       name, type, priceText);
    }
    // Reads the row back inside the same write call, so the answer shows what was stored.
    return serviceJson(c, ctx.companyId(), rowId);
  });
}

} // namespace

// The handlers hold s by reference, so it must outlive the router. Reading is registered for
// anyone, changing for stock.
void registerQueueRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "services", anyone, [&s](RequestContext &ctx) {
    return s.db.read([&](Connection &c) {
      json out = json::array();
      auto st = c.prepare("SELECT id FROM services WHERE company_id = ? ORDER BY id");
      st.bind(ctx.companyId());
      while (st.step())
        out.push_back(serviceJson(c, ctx.companyId(), st.integer(0)));
      return out;
    });
  });
  router.add("GET", "v1", "services/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Service");
    // Passes the null of a missing row through found, unlike the list, whose ids come from the
    // same company's rows.
    return s.db.read([&](Connection &c) { return found(serviceJson(c, ctx.companyId(), id), "Service"); });
  });
  router.add("POST", "v1", "services", stock, [&s](RequestContext &ctx) { return serviceSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "services/{id}", stock,
             [&s](RequestContext &ctx) { return serviceSave(s, ctx, ctx.pathId(0, "Service")); });
  router.add("DELETE", "v1", "services/{id}", stock, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Service");
    return s.db.write([&](Connection &c) {
      if (c.change("DELETE FROM services WHERE id = ? AND company_id = ?", id, ctx.companyId()) == 0)
        throw ApiError::notFound("Service");
      return json(nullptr);
    });
  });
}

} // namespace demo
