/*
 * Builds the JSON records of one company from database rows: products with their parts,
 * departments, measurements, providers, attributes, branches, roles, the company and its users. A
 * record is looked up by id, and the records it refers to are nested in it through the same
 * accessors. Lookups by id go through a cache per kind, so a list of products sharing a department
 * queries that department once. The caches are never cleared here, so a writer that has read a
 * record does not see later changes to it.
 */
#include "record_writer.h"

#include "database.h"

namespace demo {

using nlohmann::json;

namespace {

// productFromRow reads these columns by position, 0 to 15, so the order here and the numbers there
// must change together. The left join keeps products without a storage row; their columns from 12
// on are null.
const char *kProductColumns = R"SQL(
  SELECT p.id, p.type, p.name_uz, p.name_ru, p.name_en, p.price, p.measurement_id, p.department_id,
         p.image, p.barcode, p.ikpu_code, p.items_consumption, s.id, s.amount, s.default_amount, s.price
  FROM products p LEFT JOIN storages s ON s.product_id = p.id AND s.company_id = p.company_id )SQL";

json optText(const std::optional<std::string> &v) { return v ? json(*v) : json(nullptr); }
json optReal(const std::optional<double> &v) { return v ? json(*v) : json(nullptr); }

} // namespace

RecordWriter::RecordWriter(Connection &conn, int64_t companyId, std::string mediaBase)
    : conn_(conn), companyId_(companyId), mediaBase_(std::move(mediaBase)) {}

// Returns the stored record or builds and stores it. A null result is stored as well, so an id
// that was missing once stays missing for this writer even if the row is added later.
template <typename Build>
json RecordWriter::cached(std::unordered_map<int64_t, json> &cache, int64_t id, Build build) {
  auto it = cache.find(id);
  if (it != cache.end())
    return it->second;
  json value = build();
  cache.emplace(id, value);
  return value;
}

// A path with a leading slash is completed with the media base, so "/tea.png" gets the base in
// front, while a path without the slash is returned as it stands. An empty result means no
// picture, which the callers write as null.
std::string RecordWriter::imageUrl(const std::optional<std::string> &path) const {
  if (!path || path->empty())
    return {};
  if (path->front() == '/')
    return mediaBase_ + *path;
  return *path;
}

// Expects a row selected with kProductColumns. The name field repeats the Russian name, and the
// optional parts start as null so that their keys are present even when there is nothing to fill
// in.
json RecordWriter::productFromRow(Statement &st, bool withStructure) {
  const int64_t id = st.integer(0);
  const int type = static_cast<int>(st.integer(1));
  json p{{"id", id},
         {"name_uz", st.text(2)},
         {"name_ru", st.text(3)},
         {"name_en", st.text(4)},
         {"name", st.text(3)},
         {"price", optReal(st.optReal(5))},
         {"measurement", nullptr},
         {"department", nullptr},
         {"image", nullptr},
         {"barcode", optText(st.optText(9))},
         {"type", type},
         {"ikpu_code", optText(st.optText(10))},
         {"items_consumption", st.integer(11) != 0},
         {"storage", nullptr}};
  if (auto m = st.optInteger(6))
    p["measurement"] = measurement(*m);
  if (auto d = st.optInteger(7))
    p["department"] = department(*d);
  const std::string image = imageUrl(st.optText(8));
  if (!image.empty())
    p["image"] = image;
  // The storage id tells whether the join found a row; testing the amount instead would not
  // separate a missing row from an empty value.
  if (!st.isNull(12))
    p["storage"] = json{{"id", st.integer(12)},
                        {"amount", st.real(13)},
                        {"type", type},
                        {"price", optReal(st.optReal(15))},
                        {"default_amount", st.real(14)}};
  p["attributes"] = productAttributes(id);
  // Only products of type 1 get the structure key, and only when the caller asks for it; otherwise
  // the key is absent, not null.
  if (type == 1 && withStructure)
    p["structure"] = structureOf(id);
  return p;
}

// Runs the product query with the given condition and hands over one finished record per row. The
// condition becomes part of the SQL text, so the callers here build it from fixed pieces and pass
// values through bind, in the order of the placeholders.
void RecordWriter::eachProduct(const std::string &where, const std::function<void(Statement &)> &bind,
                               const std::function<void(json)> &take, bool withStructure) {
  auto st = conn_.prepare(std::string(kProductColumns) + where);
  bind(st);
  while (st.step())
    take(productFromRow(st, withStructure));
}

json RecordWriter::productAttributes(int64_t productId) {
  // Loads the links of the whole company on first use, which saves a query per product. Rows
  // (5,1), (5,2) and (7,1) become 5 with 1 and 2, and 7 with 1. The map is created before the
  // loop, so a company without links also counts as loaded.
  if (!attributeLinks_) {
    attributeLinks_.emplace();
    auto st = conn_.prepare(R"SQL(SELECT pa.product_id, pa.attribute_id FROM product_attributes pa
      JOIN attributes a ON a.id = pa.attribute_id WHERE a.company_id = ? ORDER BY pa.attribute_id)SQL");
    st.bind(companyId_);
    while (st.step())
      (*attributeLinks_)[st.integer(0)].push_back(st.integer(1));
  }
  // A product without links gets an empty list, not null.
  json out = json::array();
  auto it = attributeLinks_->find(productId);
  if (it != attributeLinks_->end())
    for (int64_t a : it->second)
      out.push_back(attribute(a));
  return out;
}

json RecordWriter::structureOf(int64_t stuffId) {
  json out = json::array();
  auto st = conn_.prepare(
      "SELECT id, component_id, amount FROM product_structure WHERE stuff_id = ? ORDER BY id");
  st.bind(stuffId);
  while (st.step()) {
    // Stays null if the component is not a product of this company; the line is still listed with
    // its amount.
    json component;
    const int64_t componentId = st.integer(1);
    // Passing false stops the nesting after one level. Without it, a product that contains itself,
    // directly or through others, would recurse without end.
    eachProduct(
        "WHERE p.id = ? AND p.company_id = ?", [&](Statement &s) { s.bind(componentId, companyId_); },
        [&](json p) { component = std::move(p); }, false);
    out.push_back(json{{"id", st.integer(0)}, {"product", component}, {"amount", st.real(2)}});
  }
  return out;
}

// Does not filter out deleted products, so a record that still refers to one can be written,
// whereas products leaves them out.
json RecordWriter::product(int64_t id) {
  return cached(productCache_, id, [&] {
    json found = nullptr;
    eachProduct(
        "WHERE p.id = ? AND p.company_id = ?", [&](Statement &s) { s.bind(id, companyId_); },
        [&](json p) { found = std::move(p); }, true);
    return found;
  });
}

// The query must take the company id as its only parameter and return ids in its first column.
// Each id then goes through the given accessor, so the list keeps the query's order and fills the
// cache.
json RecordWriter::listOf(const char *sql, nlohmann::json (RecordWriter::*one)(int64_t)) {
  json out = json::array();
  auto st = conn_.prepare(sql);
  st.bind(companyId_);
  while (st.step())
    out.push_back((this->*one)(st.integer(0)));
  return out;
}

// Reads the products table alone: no storage, attributes or structure. It has its own cache
// because the same id has a different, larger record in productCache_.
json RecordWriter::productBrief(int64_t id) {
  return cached(briefCache_, id, [&]() -> json {
    auto st = conn_.prepare("SELECT id, type, name_uz, name_ru, name_en, price, measurement_id, department_id, "
                            "image, barcode FROM products WHERE id = ? AND company_id = ?");
    st.bind(id, companyId_);
    if (!st.step())
      return nullptr;
    const std::string image = imageUrl(st.optText(8));
    return json{{"id", st.integer(0)},
                {"type", st.integer(1)},
                {"name_uz", st.text(2)},
                {"name_ru", st.text(3)},
                {"name_en", st.text(4)},
                {"name", st.text(3)},
                {"price", optReal(st.optReal(5))},
                {"measurement", st.isNull(6) ? json(nullptr) : measurement(st.integer(6))},
                {"department", st.isNull(7) ? json(nullptr) : department(st.integer(7))},
                {"image", image.empty() ? json(nullptr) : json(image)},
                {"barcode", optText(st.optText(9))}};
  });
}

// Type 0 and an empty barcode each switch their filter off.
json RecordWriter::products(int type, const std::string &barcode) {
  json out = json::array();
  std::string where = "WHERE p.company_id = ? AND p.deleted = 0";
  if (type != 0)
    where += " AND p.type = ?";
  if (!barcode.empty())
    where += " AND p.barcode = ?";
  where += " ORDER BY p.id";
  eachProduct(
      where,
      [&](Statement &s) {
        // The values must match the placeholders added above in number and order. Type 2 with a
        // barcode gives three: company, type, barcode; type 0 with a barcode gives two, and the
        // type must not be bound.
        if (type != 0 && !barcode.empty())
          s.bind(companyId_, type, barcode);
        else if (type != 0)
          s.bind(companyId_, type);
        else if (!barcode.empty())
          s.bind(companyId_, barcode);
        else
          s.bind(companyId_);
      },
      [&](json p) {
        // Stores a copy before the record is moved into the list. emplace keeps an entry that is
        // already there, so a product read earlier stays as it was in the cache while the list
        // shows the new row.
        productCache_.emplace(p["id"].get<int64_t>(), p);
        out.push_back(std::move(p));
      },
      true);
  return out;
}

// The name field repeats the Russian name, while a measurement has a name column of its own.
json RecordWriter::department(int64_t id) {
  return cached(departmentCache_, id, [&]() -> json {
    auto st = conn_.prepare("SELECT id, printer, name_uz, name_en, name_ru, filial_id FROM departments "
                            "WHERE id = ? AND company_id = ?");
    st.bind(id, companyId_);
    if (!st.step())
      return nullptr;
    return json{{"id", st.integer(0)},     {"printer", optText(st.optText(1))},
                {"name_uz", st.text(2)},   {"name_en", st.text(3)},
                {"name_ru", st.text(4)},   {"name", st.text(4)},
                {"filial_id", st.integer(5)}};
  });
}

json RecordWriter::departments() { return listOf("SELECT id FROM departments WHERE company_id = ? ORDER BY id", &RecordWriter::department); }

json RecordWriter::measurement(int64_t id) {
  return cached(measureCache_, id, [&]() -> json {
    auto st = conn_.prepare(
        "SELECT id, name_uz, name_ru, name_en, name FROM measurements WHERE id = ? AND company_id = ?");
    st.bind(id, companyId_);
    if (!st.step())
      return nullptr;
    return json{{"id", st.integer(0)},
                {"name_uz", st.text(1)},
                {"name_ru", st.text(2)},
                {"name_en", st.text(3)},
                {"name", st.text(4)}};
  });
}

json RecordWriter::measurements() { return listOf("SELECT id FROM measurements WHERE company_id = ? ORDER BY id", &RecordWriter::measurement); }

json RecordWriter::provider(int64_t id) {
  return cached(providerCache_, id, [&]() -> json {
    auto st = conn_.prepare("SELECT id, name_uz, name_ru, name_en, phone, address, description "
                            "FROM providers WHERE id = ? AND company_id = ?");
    st.bind(id, companyId_);
    if (!st.step())
      return nullptr;
    return json{{"id", st.integer(0)},
                {"name_uz", st.text(1)},
                {"name_ru", st.text(2)},
                {"name_en", st.text(3)},
                {"phone", optText(st.optText(4))},
                {"address", optText(st.optText(5))},
                {"description", optText(st.optText(6))}};
  });
}

json RecordWriter::providers() { return listOf("SELECT id FROM providers WHERE company_id = ? ORDER BY id", &RecordWriter::provider); }

json RecordWriter::attribute(int64_t id) {
  return cached(attributeCache_, id, [&]() -> json {
    auto st = conn_.prepare("SELECT id, name FROM attributes WHERE id = ? AND company_id = ?");
    st.bind(id, companyId_);
    if (!st.step())
      return nullptr;
    json values = json::array();
    // This query has no company condition; the attribute was checked against the company just
    // above, and that order has to stay.
    auto v = conn_.prepare("SELECT id, name FROM attribute_values WHERE attribute_id = ? ORDER BY id");
    v.bind(id);
    while (v.step())
      values.push_back(json{{"id", v.integer(0)}, {"name", v.text(1)}});
    return json{{"id", st.integer(0)}, {"name", st.text(1)}, {"values", values}};
  });
}

json RecordWriter::attributes() { return listOf("SELECT id FROM attributes WHERE company_id = ? ORDER BY id", &RecordWriter::attribute); }

json RecordWriter::branch(int64_t id) {
  return cached(branchCache_, id, [&]() -> json {
    auto st = conn_.prepare(
        "SELECT id, name_uz, name_ru, name_en FROM branches WHERE id = ? AND company_id = ?");
    st.bind(id, companyId_);
    if (!st.step())
      return nullptr;
    return json{{"id", st.integer(0)},
                {"nameUz", st.text(1)},
                {"nameRu", st.text(2)},
                {"nameEng", st.text(3)},
                {"companyId", companyId_}};
  });
}

json RecordWriter::branches() { return listOf("SELECT id FROM branches WHERE company_id = ? ORDER BY id", &RecordWriter::branch); }

// Roles carry no company condition, so the same rows serve all companies; roles therefore runs its
// own query instead of using listOf, which binds a company id.
json RecordWriter::role(int64_t id) {
  return cached(roleCache_, id, [&]() -> json {
    auto st = conn_.prepare("SELECT id, name_uz, name_ru, name_en, name FROM roles WHERE id = ?");
    st.bind(id);
    if (!st.step())
      return nullptr;
    return json{{"id", st.integer(0)},
                {"nameUz", st.text(1)},
                {"nameRu", st.text(2)},
                {"nameEng", st.text(3)},
                {"name", st.text(4)}};
  });
}

json RecordWriter::roles() {
  json out = json::array();
  auto st = conn_.prepare("SELECT id FROM roles ORDER BY id");
  while (st.step())
    out.push_back(role(st.integer(0)));
  return out;
}

json RecordWriter::company() {
  // Null in company_ means not loaded yet. A missing row returns without storing anything, so
  // unlike in cached the next call asks the database again.
  if (company_.is_null()) {
    auto st = conn_.prepare(
        "SELECT id, name, address, inn, type, image_path, domain FROM companies WHERE id = ?");
    st.bind(companyId_);
    if (!st.step())
      return nullptr;
    const std::string image = imageUrl(st.optText(5));
    company_ = json{{"id", st.integer(0)},
                    {"name", st.text(1)},
                    {"address", st.text(2)},
                    {"inn", st.text(3)},
                    {"type", st.text(4)},
                    {"imagePath", image.empty() ? json(nullptr) : json(image)},
                    {"domain", st.text(6)}};
  }
  return company_;
}

// The record identifies the user by uuid and leaves out the numeric id. Deleted users are still
// found, so older records can name them.
json RecordWriter::user(int64_t userId) {
  return cached(userCache_, userId, [&]() -> json {
    auto st = conn_.prepare(R"SQL(SELECT uuid, username, email, first_name, surname, patronymic, phone,
      branch_id, role_id FROM users WHERE id = ? AND company_id = ?)SQL");
    st.bind(userId, companyId_);
    if (!st.step())
      return nullptr;
    json u{{"uuid", st.text(0)},
           {"userName", st.text(1)},
           {"email", optText(st.optText(2))},
           {"firstName", st.text(3)},
           {"surname", st.text(4)},
           {"patronymic", st.text(5)},
           {"phoneNumber", st.text(6)},
           {"branch", nullptr},
           {"company", company()},
           {"role", role(st.integer(8))}};
    // A user without a branch keeps the null set above.
    if (auto b = st.optInteger(7))
      u["branch"] = branch(*b);
    return u;
  });
}

// Deleted users are left out here, though user still returns them by id.
json RecordWriter::users() { return listOf("SELECT id FROM users WHERE company_id = ? AND deleted = 0 ORDER BY id", &RecordWriter::user); }

// Translates the uuid from the user record back to the numeric id. The result is empty for an
// unknown uuid, a deleted user or a user of another company.
std::optional<int64_t> RecordWriter::userIdByUuid(const std::string &uuid) {
  return conn_.scalarInt("SELECT id FROM users WHERE uuid = ? AND company_id = ? AND deleted = 0", uuid, companyId_);
}

} // namespace demo
