/*
 * Serves the client records of a company: list, read, create, change and delete. Each handler
 * takes the company from the request context and limits its work to that company, so an id of
 * another company is treated as not found. Creating and changing share clientSave(), and all
 * answers that show a client are built by clientJson().
 */
#include "route_support.h"
#include "router.h"
#include "routes.h"

#include <algorithm>
#include <cctype>

namespace demo {

using nlohmann::json;

namespace {

// Answers JSON null when the id does not exist or belongs to another company; the single-client
// route hands that null to found().
json clientJson(Connection &c, int64_t companyId, int64_t id) {
  auto st = c.prepare("SELECT id, first_name, last_name, email, phone, passport FROM clients WHERE id = ? AND "
                      "company_id = ?");
  st.bind(id, companyId);
  if (!st.step())
    return nullptr;
  return json{{"id", st.integer(0)},
              {"first_name", st.text(1)},
              {"last_name", st.text(2)},
              {"email", st.isNull(3) ? json(nullptr) : json(st.text(3))},
              {"phone", st.text(4)},
              {"passport", st.text(5)}};
}

// An empty id means insert, a given one means update. Input is read and checked in full before the
// write transaction opens, so bad input never holds the writer.
json clientSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  FieldReader in(ctx.object());
  const std::string first = in.text("first_name");
  const std::string last = in.text("last_name");
  const auto email = in.optText("email");
  const std::string phone = in.text("phone");
  std::string passport = in.text("passport_series");
  // All blanks go first, so "AB1234567" and "AB 12 34567" both end as "AB 1234567": two
  // characters, one blank, the rest. An empty passport stays empty, and one or two characters are
  // refused. The lambda takes unsigned char because isspace is undefined for negative values.
  passport.erase(std::remove_if(passport.begin(), passport.end(), [](unsigned char ch) { return std::isspace(ch); }),
                 passport.end());
  // Kept as the series, a blank and the number, the way the client record reads it.
  if (!passport.empty() && passport.size() < 3)
    in.fail("passport_series", "The passport needs a series of two letters and a number.");
  else if (!passport.empty())
    passport = passport.substr(0, 2) + " " + passport.substr(2);
  // A missing email passes and is stored as NULL; a given one is only tested for an @ sign.
  if (email && email->find('@') == std::string::npos)
    in.fail("email", "The email must be a valid email address.");
  in.check();
  return s.db.write([&](Connection &c) {
    int64_t rowId = id.value_or(0);
    // The UPDATE below filters by id alone, so this ownership check is what keeps one company from
    // changing the client of another. Both run in the same transaction.
    if (id) {
      if (!ownedBy(c, "clients", *id, ctx.companyId()))
        throw ApiError::notFound("Client");
      c.change("UPDATE clients SET first_name = ?, last_name = ?, email = ?, phone = ?, passport = ? WHERE id = ?",
               first, last, email, phone, passport, *id);
    } else {
      rowId = c.insert("INSERT INTO clients (company_id, first_name, last_name, email, phone, passport) VALUES "
                       "(?, ?, ?, ?, ?, ?)",
                       ctx.companyId(), first, last, email, phone, passport);
    }
    // Read back inside the transaction, so the answer shows the row exactly as this call stored
    // it.
    return clientJson(c, ctx.companyId(), rowId);
  });
}

} // namespace

void registerCrmRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "client/list", anyone, [&s](RequestContext &ctx) {
    return s.db.read([&](Connection &c) {
      json out = json::array();
      auto st = c.prepare("SELECT id FROM clients WHERE company_id = ? ORDER BY id");
      st.bind(ctx.companyId());
      // Runs one more query per client, within the same read transaction, so a client deleted
      // meanwhile cannot turn up as null in the list.
      while (st.step())
        out.push_back(clientJson(c, ctx.companyId(), st.integer(0)));
      return out;
    });
  });
  router.add("GET", "v1", "client/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Client");
    return s.db.read([&](Connection &c) { return found(clientJson(c, ctx.companyId(), id), "Client"); });
  });
  router.add("POST", "v1", "client", stock, [&s](RequestContext &ctx) { return clientSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "client/{id}", stock,
             [&s](RequestContext &ctx) { return clientSave(s, ctx, ctx.pathId(0, "Client")); });
  router.add("DELETE", "v1", "client/{id}", stock, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Client");
    return s.db.write([&](Connection &c) {
      // The company is part of the condition, so zero changed rows covers both an unknown id and a
      // foreign one.
      if (c.change("DELETE FROM clients WHERE id = ? AND company_id = ?", id, ctx.companyId()) == 0)
        throw ApiError::notFound("Client");
      return json(nullptr);
    });
  });
}

} // namespace demo
