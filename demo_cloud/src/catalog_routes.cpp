/*
 * Serves the catalog on the v1 routes: products and stuffs, recipes, departments, units, providers
 * and attributes. Products and stuffs share one table and differ by type, which typeOf reads from
 * the query string and productOfType compares with the stored record. The save handlers take an
 * optional id, empty for a new record, gather errors in a FieldReader and call check before they
 * write, then answer with the record as it now stands. Reading is open to any signed-in role,
 * while changes need the stock roles.
 */
#include "media_store.h"
#include "route_support.h"
#include "router.h"
#include "routes.h"

namespace demo {

using nlohmann::json;

namespace {

// Without a type in the query the answer is 2 when required is set, so a plain save means a
// product; otherwise it is 0, which stands for either type.
int typeOf(const RequestContext &ctx, bool required) {
  const std::string text = ctx.query("type");
  if (text.empty()) {
    if (required)
      return 2;
    return 0;
  }
  // Only these two one-character texts get through, so subtracting '0' gives exactly 1 or 2. A
  // text such as "01" is refused.
  if (text == "1" || text == "2")
    return text[0] - '0';
  throw ApiError::invalid("type", "The type must be 1 (stuff) or 2 (product).");
}

// Loads a record and treats a missing one, a deleted one and one of the wrong type alike, as not
// found. Asking for a product of type 2 with type 1 gives the "Stuff" error; type 0 skips the
// comparison.
json productOfType(RecordWriter &r, int64_t id, int type) {
  json p = r.product(id);
  // The reader's record does not settle whether the product is deleted, so the column is asked for
  // separately. If it yields nothing, value_or(1) counts the product as deleted.
  const bool deleted = p.is_object() &&
                       r.conn().scalarInt("SELECT deleted FROM products WHERE id = ?", id).value_or(1);
  // The null test has to stay first, because p["type"] can be read only from an object.
  if (p.is_null() || deleted || (type != 0 && p["type"].get<int>() != type))
    throw ApiError::notFound(type == 1 ? "Stuff" : "Product");
  return p;
}

// Creates or updates a product or a stuff. The type comes from the query and is never changed by
// an update: a PUT for a stuff must carry type=1, as without it typeOf gives 2 and productOfType
// finds no such product.
json productSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  const int type = typeOf(ctx, true);
  FieldReader in(ctx.object());
  const Names3 n = Names3::read(in);
  // The price may be left out and is then stored as null. Zero is accepted; only a negative price
  // is an error.
  const auto price = in.real("price", false);
  if (price && *price < 0)
    in.fail("price", "The price cannot be negative.");
  const auto unit = in.integer("measurement_id", false);
  const auto department = in.integer("department_id", false);
  const auto barcode = in.optText("barcode");
  const auto ikpu = in.optText("ikpu_code");
  const bool consumption = in.boolean("items_consumption", false).value_or(false);
  const auto *picture = s.media.acceptImage(ctx.file("image"), in);
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    // Called for its exception alone: it stops an update of a product that is gone, of another
    // type or not visible to this company, before the other checks run.
    if (id)
      productOfType(r, *id, type);
    // Units and departments must belong to the caller's company, otherwise a product could point
    // at another company's record.
    if (unit && !ownedBy(c, "measurements", *unit, ctx.companyId()))
      in.fail("measurement_id", "The selected unit does not exist.");
    if (department && !ownedBy(c, "departments", *department, ctx.companyId()))
      in.fail("department_id", "The selected department does not exist.");
    // Barcodes are unique among the company's products that are not deleted, so deleting a product
    // frees its code. An update excludes its own row; a new product passes 0, which excludes none.
    if (barcode && c.scalarInt("SELECT id FROM products WHERE company_id = ? AND barcode = ? AND "
                               "deleted = 0 AND id <> ?",
                               ctx.companyId(), *barcode, id.value_or(0)))
      in.fail("barcode", "The barcode is already taken.");
    in.check();
    // The picture is written only after check, so a refused request leaves no file. When none was
    // sent, the null makes COALESCE keep the present image on an update.
    const std::optional<std::string> image =
        picture ? std::optional<std::string>(s.media.saveUpload(*picture)) : std::nullopt;
    int64_t productId = 0;
    if (id) {
      productId = *id;
      // Apart from the image, fields left out of the request are overwritten, so the client has to
      // send the whole product. items_consumption can be true only for type 1, whatever was sent.
      c.change("UPDATE products SET name_uz = ?, name_ru = ?, name_en = ?, price = ?, measurement_id = ?, "
               "department_id = ?, barcode = ?, ikpu_code = ?, items_consumption = ?, "
               "image = COALESCE(?, image) WHERE id = ?",
               n.uz, n.ru, n.en, price, unit, department, barcode, ikpu, type == 1 && consumption, image,
               productId);
    } else {
      // A new product also gets its company stock row, starting at amount 0 with the given price.
      // An update leaves that row alone.
      productId = c.insert("INSERT INTO products (company_id, type, name_uz, name_ru, name_en, price, "
                           "measurement_id, department_id, barcode, ikpu_code, items_consumption, image) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           ctx.companyId(), type, n.uz, n.ru, n.en, price, unit, department, barcode,
                           ikpu, type == 1 && consumption, image);
      c.insert("INSERT INTO storages (company_id, product_id, amount, default_amount, price) "
               "VALUES (?, ?, 0, 0, ?)",
               ctx.companyId(), productId, price);
    }
    // On an update r has already read the product before the change, so a new writer builds the
    // reply.
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).product(productId);
  });
}

// Marks a product or stuff as deleted and takes it out of the menu, the shortcuts and the
// attribute links. The type is optional here, but when given it must match.
json productDelete(ServiceContext &s, RequestContext &ctx) {
  const int type = typeOf(ctx, false);
  const int64_t id = ctx.pathId(0, "Product");
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    productOfType(r, id, type);
    Connection &c = r.conn();
    // Only recipes of stuffs that still exist stand in the way. The error names the first one
    // found, by its English name.
    auto st = c.prepare("SELECT p.name_en FROM product_structure ps JOIN products p ON p.id = ps.stuff_id "
                        "WHERE ps.component_id = ? AND p.deleted = 0");
    st.bind(id);
    if (st.step())
      throw ApiError::invalid("product", "The product is part of the recipe of " + st.text(0) + ".");
    // Invoices and orders keep naming it, so the record stays and leaves the catalog.
    c.change("UPDATE products SET deleted = 1 WHERE id = ?", id);
    c.change("DELETE FROM menu WHERE product_id = ?", id);
    c.change("DELETE FROM fast_access WHERE product_id = ?", id);
    c.change("DELETE FROM product_attributes WHERE product_id = ?", id);
    return json(nullptr);
  });
}

// Replaces the whole set of attributes. Sending 3 and 5 to a product that has 5 and 8 leaves 3 and
// 5; leaving the list out removes them all.
json productAttributes(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Product");
  FieldReader in(ctx.object());
  const json *list = in.array("attributes", false);
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    productOfType(r, id, 0);
    Connection &c = r.conn();
    std::vector<int64_t> ids;
    if (list)
      for (const auto &v : *list) {
        const auto a = FieldReader::toInteger(v);
        // One bad entry spoils the request: check throws before the DELETE, so the old links stay
        // as they were.
        if (!a || !ownedBy(c, "attributes", *a, ctx.companyId()))
          in.fail("attributes", "The selected attribute does not exist.");
        else
          ids.push_back(*a);
      }
    in.check();
    c.change("DELETE FROM product_attributes WHERE product_id = ?", id);
    // OR IGNORE passes over a pair that a unique constraint already holds, so an id sent twice is
    // no error there.
    for (int64_t a : ids)
      c.change("INSERT OR IGNORE INTO product_attributes (product_id, attribute_id) VALUES (?, ?)", id, a);
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).product(id);
  });
}

// Replaces the recipe of a stuff, that is, its components and their amounts. An absent or empty
// list clears the recipe. Only type 1 can have one, which productOfType enforces.
json stuffStructure(ServiceContext &s, RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Stuff");
  FieldReader in(ctx.object());
  const json *rows = in.array("products", false);
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    productOfType(r, id, 1);
    Connection &c = r.conn();
    std::vector<std::pair<int64_t, double>> parts;
    if (rows) {
      for (size_t i = 0; i < rows->size(); ++i) {
        // The error key carries the index counted from 0, so a fault in the third row is reported
        // under "products.2".
        const std::string key = "products." + std::to_string(i);
        FieldReader row((*rows)[i]);
        const auto product = row.integer("product_id");
        const auto type = row.integer("type", false);
        const auto amount = row.real("amount");
        // Each row has its own reader, whose errors would otherwise be lost, as only in is checked
        // at the end. They are folded into one message, and the row is skipped because its values
        // cannot be used.
        if (row.hasErrors() || !product || !amount) {
          in.fail(key, "Each component needs a product_id and an amount.");
          continue;
        }
        // The type in a row is optional and serves as a cross-check: when sent, it must equal the
        // stored one. A component of another company or a deleted one counts as not existing.
        const auto actualType = c.scalarInt(
            "SELECT type FROM products WHERE id = ? AND company_id = ? AND deleted = 0", *product,
            ctx.companyId());
        if (!actualType || (type && *type != *actualType))
          in.fail(key, "The component does not exist.");
        else if (*product == id)
          in.fail(key, "A stuff cannot be a component of itself.");
        else if (*amount <= 0)
          in.fail(key, "The amount must be greater than 0.");
        else
          parts.emplace_back(*product, *amount);
      }
    }
    in.check();
    // Reached only when no row had an error, so a recipe is either replaced as a whole or left
    // untouched.
    c.change("DELETE FROM product_structure WHERE stuff_id = ?", id);
    for (const auto &[component, amount] : parts)
      c.insert("INSERT INTO product_structure (stuff_id, component_id, amount) VALUES (?, ?, ?)", id,
               component, amount);
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).product(id);
  });
}

// Finds products by barcode, of either type unless the query names one. An empty barcode is
// refused instead of being passed on as a filter.
json productSearch(ServiceContext &s, RequestContext &ctx) {
  const std::string barcode = ctx.query("barcode");
  if (barcode.empty())
    throw ApiError::invalid("barcode", "The barcode field is required.");
  const int type = typeOf(ctx, false);
  return readRecords(s, ctx, [&](RecordWriter &r) { return r.products(type, barcode); });
}

// Departments, units and providers: plain records of the company with three names.
json departmentSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  // A department always belongs to a branch: filial_id is required, and its value is dereferenced
  // below only after check has passed. The branch must be the company's own.
  FieldReader in(ctx.object());
  const Names3 n = Names3::read(in);
  const auto printer = in.optText("printer");
  const auto branch = in.integer("filial_id");
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    // An unknown id ends in not-found before the branch is looked at, so that error comes ahead of
    // any field error.
    if (id)
      found(r.department(*id), "Department");
    if (branch && !ownedBy(c, "branches", *branch, ctx.companyId()))
      in.fail("filial_id", "The selected branch does not exist.");
    in.check();
    int64_t rowId = id.value_or(0);
    if (id)
      c.change("UPDATE departments SET name_uz = ?, name_ru = ?, name_en = ?, printer = ?, filial_id = ? "
               "WHERE id = ?",
               n.uz, n.ru, n.en, printer, *branch, *id);
    else
      rowId = c.insert("INSERT INTO departments (company_id, name_uz, name_ru, name_en, printer, filial_id) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       ctx.companyId(), n.uz, n.ru, n.en, printer, *branch);
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).department(rowId);
  });
}

// Saves a unit. The fields need no lookup in the database, so check runs before writeRecords is
// entered.
json measurementSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  FieldReader in(ctx.object());
  const Names3 n = Names3::read(in);
  in.check();
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    int64_t rowId = id.value_or(0);
    if (id) {
      found(r.measurement(*id), "Measurement");
      // The name column is filled with the English name, here and in the INSERT; both have to stay
      // in step with name_en.
      c.change("UPDATE measurements SET name_uz = ?, name_ru = ?, name_en = ?, name = ? WHERE id = ?",
               n.uz, n.ru, n.en, n.en, *id);
    } else {
      rowId = c.insert("INSERT INTO measurements (company_id, name_uz, name_ru, name_en, name) VALUES "
                       "(?, ?, ?, ?, ?)",
                       ctx.companyId(), n.uz, n.ru, n.en, n.en);
    }
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).measurement(rowId);
  });
}

// Saves a provider. The optional fields are written as they come, so an update that leaves out the
// phone clears the stored one.
json providerSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  FieldReader in(ctx.object());
  const Names3 n = Names3::read(in);
  const auto phone = in.optText("phone");
  const auto address = in.optText("address");
  const auto description = in.optText("description");
  in.check();
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    int64_t rowId = id.value_or(0);
    if (id) {
      found(r.provider(*id), "Provider");
      c.change("UPDATE providers SET name_uz = ?, name_ru = ?, name_en = ?, phone = ?, address = ?, "
               "description = ? WHERE id = ?",
               n.uz, n.ru, n.en, phone, address, description, *id);
    } else {
      rowId = c.insert("INSERT INTO providers (company_id, name_uz, name_ru, name_en, phone, address, "
                       "description) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       ctx.companyId(), n.uz, n.ru, n.en, phone, address, description);
    }
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).provider(rowId);
  });
}

// Saves an attribute together with its list of values. The list is read and checked first, so
// nothing is written when one value is bad.
json attributeSave(ServiceContext &s, RequestContext &ctx, std::optional<int64_t> id) {
  FieldReader in(ctx.object());
  const std::string name = in.text("name");
  const json *values = in.array("values", false);
  std::vector<std::string> names;
  if (values)
    for (const auto &v : *values) {
      // Numbers are accepted and kept as text: 42 becomes "42" and 1.50 becomes "1.5". Booleans,
      // nulls, arrays and objects are refused.
      if (!v.is_string() && !v.is_number())
        in.fail("values", "Each value must be a text.");
      else if (v.is_string() && !in.checkLength("values", v.get_ref<const std::string &>()))
        continue;
      else
        names.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    }
  in.check();
  return writeRecords(s, ctx, [&](RecordWriter &r) {
    Connection &c = r.conn();
    int64_t rowId = id.value_or(0);
    if (id) {
      found(r.attribute(*id), "Attribute");
      c.change("UPDATE attributes SET name = ? WHERE id = ?", name, *id);
      // An update rewrites the values from scratch, so the request must carry the full list. If it
      // has none, the attribute ends up without values.
      c.change("DELETE FROM attribute_values WHERE attribute_id = ?", *id);
    } else {
      rowId = c.insert("INSERT INTO attributes (company_id, name) VALUES (?, ?)", ctx.companyId(), name);
    }
    for (const auto &v : names)
      c.insert("INSERT INTO attribute_values (attribute_id, name) VALUES (?, ?)", rowId, v);
    return RecordWriter(c, ctx.companyId(), s.warehouseBase).attribute(rowId);
  });
}

} // namespace

// The lambdas keep a reference to s, which must live as long as the router. Handlers that both
// create and update get an empty id from POST and the path id from PUT.
void registerCatalogRoutes(Router &router, ServiceContext &s) {
  using namespace roles;
  router.add("GET", "v1", "products", anyone, [&s](RequestContext &ctx) {
    const int type = typeOf(ctx, false);
    return readRecords(s, ctx, [&](RecordWriter &r) { return r.products(type); });
  });
  router.add("GET", "v1", "products/search", anyone,
             [&s](RequestContext &ctx) { return productSearch(s, ctx); });
  // Without a type in the query either kind is returned; with one, a record of the other kind is
  // answered as not found.
  router.add("GET", "v1", "products/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Product");
    const int type = typeOf(ctx, false);
    return readRecords(s, ctx, [&](RecordWriter &r) { return productOfType(r, id, type); });
  });
  router.add("POST", "v1", "products", stock,
             [&s](RequestContext &ctx) { return productSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "products/{id}", stock,
             [&s](RequestContext &ctx) { return productSave(s, ctx, ctx.pathId(0, "Product")); });
  router.add("DELETE", "v1", "products/{id}", stock,
             [&s](RequestContext &ctx) { return productDelete(s, ctx); });
  router.add("PUT", "v1", "products/{id}/attributes", stock,
             [&s](RequestContext &ctx) { return productAttributes(s, ctx); });
  router.add("PUT", "v1", "stuffs/{id}/structure", stock,
             [&s](RequestContext &ctx) { return stuffStructure(s, ctx); });

  router.add("GET", "v1", "departments", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return r.departments(); });
  });
  router.add("GET", "v1", "departments/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Department");
    return readRecords(s, ctx, [&](RecordWriter &r) { return found(r.department(id), "Department"); });
  });
  router.add("POST", "v1", "departments", stock,
             [&s](RequestContext &ctx) { return departmentSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "departments/{id}", stock,
             [&s](RequestContext &ctx) { return departmentSave(s, ctx, ctx.pathId(0, "Department")); });
  // The menu blocks the deletion, whereas products merely lose their department. The final list
  // holds the statements that release those references.
  router.add("DELETE", "v1", "departments/{id}", stock, [&s](RequestContext &ctx) {
    return deleteUnlessUsed(s, ctx, "departments", "Department",
                            {{"SELECT COUNT(*) FROM menu WHERE department_id = ?",
                              "The department is used by the menu."}},
                            {"UPDATE products SET department_id = NULL WHERE department_id = ?"});
  });

  router.add("GET", "v1", "measurements", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return r.measurements(); });
  });
  router.add("GET", "v1", "measurements/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Measurement");
    return readRecords(s, ctx, [&](RecordWriter &r) { return found(r.measurement(id), "Measurement"); });
  });
  router.add("POST", "v1", "measurements", stock,
             [&s](RequestContext &ctx) { return measurementSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "measurements/{id}", stock,
             [&s](RequestContext &ctx) { return measurementSave(s, ctx, ctx.pathId(0, "Measurement")); });
  // Products still in the catalog block the deletion. The UPDATE therefore concerns deleted
  // products, which keep their rows and would otherwise still name the unit.
  router.add("DELETE", "v1", "measurements/{id}", stock, [&s](RequestContext &ctx) {
    return deleteUnlessUsed(s, ctx, "measurements", "Measurement",
                            {{"SELECT COUNT(*) FROM products WHERE measurement_id = ? AND deleted = 0",
                              "The unit is used by products."}},
                            {"UPDATE products SET measurement_id = NULL WHERE measurement_id = ?"});
  });

  router.add("GET", "v1", "providers", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return r.providers(); });
  });
  router.add("GET", "v1", "providers/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Provider");
    return readRecords(s, ctx, [&](RecordWriter &r) { return found(r.provider(id), "Provider"); });
  });
  router.add("POST", "v1", "providers", stock,
             [&s](RequestContext &ctx) { return providerSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "providers/{id}", stock,
             [&s](RequestContext &ctx) { return providerSave(s, ctx, ctx.pathId(0, "Provider")); });
  // Any invoice keeps the provider in place. There is no list of clean-up statements here, as
  // nothing else is released.
  router.add("DELETE", "v1", "providers/{id}", stock, [&s](RequestContext &ctx) {
    return deleteUnlessUsed(s, ctx, "providers", "Provider",
                            {{"SELECT COUNT(*) FROM invoices WHERE provider_id = ?",
                              "The provider has invoices."}});
  });

  router.add("GET", "v1", "attributes", anyone, [&s](RequestContext &ctx) {
    return readRecords(s, ctx, [](RecordWriter &r) { return r.attributes(); });
  });
  router.add("GET", "v1", "attributes/{id}", anyone, [&s](RequestContext &ctx) {
    const int64_t id = ctx.pathId(0, "Attribute");
    return readRecords(s, ctx, [&](RecordWriter &r) { return found(r.attribute(id), "Attribute"); });
  });
  router.add("POST", "v1", "attributes", stock,
             [&s](RequestContext &ctx) { return attributeSave(s, ctx, std::nullopt); });
  router.add("PUT", "v1", "attributes/{id}", stock,
             [&s](RequestContext &ctx) { return attributeSave(s, ctx, ctx.pathId(0, "Attribute")); });
  // The empty list means that no use blocks the deletion: an attribute goes even while products
  // have it, and its links and values go along with it.
  router.add("DELETE", "v1", "attributes/{id}", stock, [&s](RequestContext &ctx) {
    return deleteUnlessUsed(s, ctx, "attributes", "Attribute", {},
                            {"DELETE FROM product_attributes WHERE attribute_id = ?",
                             "DELETE FROM attribute_values WHERE attribute_id = ?"});
  });
}

} // namespace demo
