/*
 * Serves reads and changes of a company's menu, menu categories, dining tables and fast access
 * products. The saving handlers share one path: read the fields into a FieldReader, test ids
 * against the database inside writeRecords, call in.check(), write, and answer with what is now
 * stored. Categories and tables have the same columns, so one set of functions takes the table
 * name. The optionals dereferenced after in.check() rely on it having stopped a request with a
 * missing field.
 */
#include "media_store.h"
#include "route_support.h"
#include "router.h"
#include "routes.h"

namespace demo {

using nlohmann::json;

namespace {

// An empty URL becomes JSON null, so the field is present in the answer either way.
json imageOf(RecordWriter &r, const std::optional<std::string> &path) {
  const std::string url = r.imageUrl(path);
  return url.empty() ? json(nullptr) : json(url);
}

// Reads columns by position, in the order of kMenuColumns; st must already stand on a row.
json menuJson(RecordWriter &r, Statement &st) {
  return json{{"id", st.integer(0)},         {"product", r.product(st.integer(1))},
              {"department_id", st.integer(2)}, {"price", st.real(3)},
              {"filial_id", st.integer(4)},  {"menu_category_id", st.integer(5)},
              {"status", st.text(6)}};
}

// Ends in a space because callers append their WHERE straight to it. A change of the column order
// needs the same change in menuJson.
const char *kMenuColumns =
    "SELECT id, product_id, department_id, price, filial_id, menu_category_id, status FROM menu ";

// Gives null when the company has no such row; namedSave uses that as its existence test. The
// table name is joined into the SQL because a placeholder cannot stand for a name, so it must come
// from literals in the code and not from a request.
json namedWithBranch(RecordWriter &r, const char *table, int64_t id) {
  auto st = r.conn().prepare(std::string("SELECT id, name_uz, name_ru, name_en, filial_id, image FROM ") + table +
                             " WHERE id = ? AND company_id = ?");
  st.bind(id, r.companyId());
  if (!st.step())
    return nullptr;
  return json{{"id", st.integer(0)},       {"name_uz", st.text(1)},
              {"name_ru", st.text(2)},     {"name_en", st.text(3)},
              {"filial_id", st.integer(4)}, {"image", imageOf(r, st.optText(5))}};
}

// Fetches ids first and each row through namedWithBranch, so a list entry and a single record have
// the same shape.
json namedList(RecordWriter &r, const char *table) {
  json out = json::array();
  auto st = r.conn().prepare(std::string("SELECT id FROM ") + table + " WHERE company_id = ? ORDER BY filial_id, id");
  st.bind(r.companyId());
  while (st.step())
    out.push_back(namedWithBranch(r, table, st.integer(0)));
  return out;
}

// Menu categories and tables: three names, a branch and an optional picture.
json namedSave(ServiceContext &s, RequestContext &ctx, const char *table, const char *what,
               std::optional<int64_t> id) {
  FieldReader in(ctx.object());
  const Names3 n = Names3::read(in);
  const auto branch = in.integer("filial_id");
  const auto *picture = s.media.acceptImage(ctx.file("image"), in);
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    // Comes before in.check(), so an unknown id is answered as not found even when field faults
    // have been recorded. The UPDATE below names only the id and relies on this company check.
    if (id && namedWithBranch(r, table, *id).is_null())
      throw ApiError::notFound(what);
    if (branch && !ownedBy(c, "branches", *branch, ctx.companyId()))
      in.fail("filial_id", "The selected branch does not exist.");
    in.check();
    // The file is stored only after the check, so a request refused there leaves no upload behind.
    const std::optional<std::string> image =
        picture ? std::optional<std::string>(s.media.saveUpload(*picture)) : std::nullopt;
    int64_t rowId = id.value_or(0);
    // COALESCE keeps the stored picture when no new one is sent, so an update cannot clear it.
    if (id)
      c.change(std::string("UPDATE ") + table +
                   " SET name_uz = ?, name_ru = ?, name_en = ?, filial_id = ?, image = COALESCE(?, image) WHERE id = ?",
               n.uz, n.ru, n.en, *branch, image, *id);
    else
      rowId = c.insert(std::string("INSERT INTO ") + table +
                           " (company_id, name_uz, name_ru, name_en, filial_id, image) VALUES (?, ?, ?, ?, ?, ?)",
                       ctx.companyId(), n.uz, n.ru, n.en, *branch, image);
    return namedWithBranch(r, table, rowId);
  });
}

json menuSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  FieldReader in(ctx.object());
  const auto product = in.integer("product_id");
  const auto type = in.integer("type", false);
  const auto department = in.integer("department_id");
  const auto price = in.real("price");
  const auto category = in.integer("menu_category_id");
  const auto branch = in.integer("filial_id");
  // An absent status counts as active, on update as well, because the UPDATE always writes this
  // column.
  const std::string status = in.optText("status").value_or("active");
  if (status != "active" && status != "inactive")
    in.fail("status", "The status must be active or inactive.");
  if (price && *price < 0)
    in.fail("price", "The price cannot be negative.");
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    if (id && !ownedBy(c, "menu", *id, ctx.companyId()))
      throw ApiError::notFound("Menu entry");
    // The type is optional, but when sent it must equal the stored one: a product stored as type 1
    // and sent as type 2 is refused as not existing.
    if (product) {
      const auto actual = c.scalarInt("SELECT type FROM products WHERE id = ? AND company_id = ? AND deleted = 0",
                                      *product, ctx.companyId());
      if (!actual || (type && *type != *actual))
        in.fail("product_id", "The selected product does not exist.");
    }
    if (branch && !ownedBy(c, "branches", *branch, ctx.companyId()))
      in.fail("filial_id", "The selected branch does not exist.");
    // Asked only when both ids were read. Moving an entry to another branch also needs a
    // department and a category of that branch.
    if (department && branch &&
        !c.scalarInt("SELECT 1 FROM departments WHERE id = ? AND company_id = ? AND filial_id = ?", *department,
                     ctx.companyId(), *branch))
      in.fail("department_id", "The department must belong to the chosen branch.");
    if (category && branch &&
        !c.scalarInt("SELECT 1 FROM menu_categories WHERE id = ? AND company_id = ? AND filial_id = ?", *category,
                     ctx.companyId(), *branch))
      in.fail("menu_category_id", "The menu category must belong to the chosen branch.");
    in.check();
    int64_t rowId = id.value_or(0);
    if (id)
      c.change("UPDATE menu SET product_id = ?, department_id = ?, price = ?, filial_id = ?, menu_category_id = ?, "
               "status = ? WHERE id = ?",
               *product, *department, *price, *branch, *category, status, *id);
    else
      rowId = c.insert("INSERT INTO menu (company_id, product_id, department_id, price, filial_id, menu_category_id, "
                       "status) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       ctx.companyId(), *product, *department, *price, *branch, *category, status);
    // Reads the row back so the answer shows what is stored. step() has to load it before menuJson
    // takes the columns.
    auto st = c.prepare(std::string(kMenuColumns) + "WHERE id = ?");
    st.bind(rowId);
    st.step();
    return menuJson(r, st);
  });
}

// Without a branch the first placeholder is NULL and the condition holds for each row, giving the
// entries of all branches; with one, filial_id decides. Sorting by position keeps the order in
// which the products were sent.
json fastAccessList(RecordWriter &r, std::optional<int64_t> branch) {
  json out = json::array();
  auto st = r.conn().prepare("SELECT id, filial_id, product_id FROM fast_access WHERE company_id = ? AND "
                             "(? IS NULL OR filial_id = ?) ORDER BY filial_id, position, id");
  st.bind(r.companyId(), branch, branch);
  while (st.step())
    out.push_back(json{{"id", st.integer(0)}, {"filial_id", st.integer(1)}, {"product", r.product(st.integer(2))}});
  return out;
}

// The set sent replaces what the branch had.
json fastAccessStore(ServiceContext &s, RequestContext &ctx) {
  FieldReader in(ctx.object());
  const auto branch = in.integer("filial_id");
  const json *rows = in.array("products");
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    if (branch && !ownedBy(c, "branches", *branch, ctx.companyId()))
      in.fail("filial_id", "The selected branch does not exist.");
    std::vector<int64_t> products;
    if (rows)
      for (size_t i = 0; i < rows->size(); ++i) {
        FieldReader row((*rows)[i]);
        const auto product = row.integer("product_id");
        const auto type = row.integer("type", false);
        // A missing product_id skips the query and ends in the same fault as an unknown or deleted
        // product, reported under the entry's index, such as products.2.
        const auto actual = product ? c.scalarInt("SELECT type FROM products WHERE id = ? AND company_id = ? AND "
                                                  "deleted = 0",
                                                  *product, ctx.companyId())
                                    : std::nullopt;
        if (!actual || (type && *type != *actual))
          in.fail("products." + std::to_string(i), "The product does not exist.");
        else
          products.push_back(*product);
      }
    // Has to stand before the DELETE, so that a faulty list does not reach the point where the old
    // entries go.
    in.check();
    c.change("DELETE FROM fast_access WHERE company_id = ? AND filial_id = ?", ctx.companyId(), *branch);
    // Numbers the products as sent: 7, 3, 9 get positions 0, 1, 2.
    int64_t position = 0;
    for (int64_t p : products)
      c.insert("INSERT INTO fast_access (company_id, filial_id, product_id, position) VALUES (?, ?, ?, ?)",
               ctx.companyId(), *branch, p, position++);
    return fastAccessList(r, branch);
  });
}

} // namespace

// The handlers hold s by reference, so the context must live as long as the router may call them.
// Reads are registered for anyone, changes for the stock role.
void registerFrontRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "menu", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [&](RecordWriter &r) {
      json out = json::array();
      auto st = r.conn().prepare(std::string(kMenuColumns) + "WHERE company_id = ? ORDER BY filial_id, menu_category_id, id");
      st.bind(ctx.companyId());
      while (st.step())
        out.push_back(menuJson(r, st));
      return out;
    });
  });
  router.add("POST", "v1", "menu", stock, [&s](RequestContext &ctx) { return menuSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "menu/{id}", stock,
             [&s](RequestContext &ctx) { return menuSave(s, ctx, ctx.pathId(0, "Menu entry")); });
  // The empty list means that no usage query is handed over for a menu entry.
  router.add("DELETE", "v1", "menu/{id}", stock,
             [&s](RequestContext &ctx) { return deleteUnlessUsed(s, ctx, "menu", "Menu entry", {}); });

  router.add("GET", "v1", "menu-category", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return namedList(r, "menu_categories"); });
  });
  router.add("GET", "v1", "menu-category/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Menu category");
    return readRecords(s, ctx,
                       [&](RecordWriter &r) { return found(namedWithBranch(r, "menu_categories", id), "Menu category"); });
  });
  router.add("POST", "v1", "menu-category", stock, [&s](RequestContext &ctx) {
    return namedSave(s, ctx, "menu_categories", "Menu category", std::nullopt);
  });
  router.add("PUT", "v1", "menu-category/{id}", stock, [&s](RequestContext &ctx) {
    return namedSave(s, ctx, "menu_categories", "Menu category", ctx.pathId(0, "Menu category"));
  });
  // Menu rows refer to their category, so the count of them is handed over as the reason to
  // refuse.
  router.add("DELETE", "v1", "menu-category/{id}", stock, [&s](RequestContext &ctx) {
    return deleteUnlessUsed(s, ctx, "menu_categories", "Menu category",
                            {{"SELECT COUNT(*) FROM menu WHERE menu_category_id = ?", "The category still has menu entries."}});
  });

  router.add("GET", "v1", "fast-access", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return fastAccessList(r, std::nullopt); });
  });
  router.add("POST", "v1", "fast-access", stock, [&s](RequestContext &ctx) { return fastAccessStore(s, ctx); });

  router.add("GET", "v1", "table", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return namedList(r, "dining_tables"); });
  });
  router.add("POST", "v1", "table", stock,
             [&s](RequestContext &ctx) { return namedSave(s, ctx, "dining_tables", "Table", std::nullopt); });
  router.add("PUT", "v1", "table/{id}", stock, [&s](RequestContext &ctx) {
    return namedSave(s, ctx, "dining_tables", "Table", ctx.pathId(0, "Table"));
  });
  // Only open orders count here; closed orders naming the table do not stand in the way.
  router.add("DELETE", "v1", "table/{id}", stock, [&s](RequestContext &ctx) {
    return deleteUnlessUsed(s, ctx, "dining_tables", "Table",
                            {{"SELECT COUNT(*) FROM orders WHERE table_id = ? AND is_closed = 0", "The table has an open order."}});
  });
}

} // namespace demo
