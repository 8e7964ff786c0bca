/*
 * Fills the demo database: seedIfEmpty creates the schema and, when no company exists, writes the
 * roles, then two companies with their settings, branches and users, and hands each company to the
 * catalog and activity writers. Ids flow through this order: UserWriter looks up the role ids,
 * branch ids go to the users, and SeededCompany carries the inserted ids on to the two writers.
 * addLargeCatalog is a separate step that needs an existing company and appends numbered products
 * to it. Both do their work inside a single db.write call.
 */
#include "demo_seed.h"

#include "activity_seed.h"
#include "catalog_seed.h"
#include "database.h"
#include "ean13.h"
#include "password_hasher.h"
#include "schema.h"

#include <sodium.h>

#include <map>
#include <random>
#include <stdexcept>

namespace demo {

namespace {

struct Person {
  const char *first, *surname, *patronymic;
};

// Both companies take names from the start of this list, so their owners share one. The list must
// stay longer than the indexes used without wrapping: four staff members come first, and the
// café's third cashier takes index 10 of the 14 entries.
const Person kPeople[] = {
    {"Akmal", "Rahimov", "Anvarovich"},   {"Dilfuza", "Karimova", "Bahodirovna"},
    {"Sherzod", "Usmonov", "Ilhomovich"}, {"Nilufar", "Saidova", ""},
    {"Jahongir", "Tursunov", ""},         {"Madina", "Aliyeva", ""},
    {"Otabek", "Qosimov", ""},            {"Shahnoza", "Rasulova", ""},
    {"Bobur", "Mirzayev", ""},            {"Feruza", "Yoqubova", ""},
    {"Ulugbek", "Hamidov", ""},           {"Sevara", "Nurmatova", ""},
    {"Doston", "Ergashev", ""},           {"Lola", "Sobirova", ""},
};

// Keeps one hash cache and one phone counter for the whole seeding, so the same writer serves both
// companies. It holds references to the connection and the role map, which must outlive it.
class UserWriter {
public:
  UserWriter(Connection &conn, const std::map<std::string, int64_t> &roles)
      : conn_(conn), roles_(roles) {}

  int64_t add(int64_t companyId, const std::string &username, const std::string &password,
              const std::string &role, std::optional<int64_t> branch, const Person &p) {
    // Users who share a demo password share its hash too: the demo data is public anyway, and
    // hashing each of them again would make every first start slower.
    auto it = hashes_.find(password);
    // The 23 users seeded below need just six hashes this way.
    if (it == hashes_.end())
      it = hashes_.emplace(password, PasswordHasher::hash(password)).first;
    // The company id in the email keeps equal usernames apart: both companies have an owner and a
    // cashier1.
    const std::string email = username + "@" + std::to_string(companyId) + ".demo.zentrova.uz";
    // The counter is raised before use and not reset between companies, so the phone numbers run
    // on from 998907000001. An unknown role makes at() throw before anything is inserted, so the
    // role must already be in the map.
    return conn_.insert(
        "INSERT INTO users (uuid, company_id, username, email, password_hash, first_name, surname, "
        "patronymic, phone, role_id, branch_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        DemoSeed::newUuid(), companyId, username, email, it->second, p.first, p.surname, p.patronymic,
        "99890" + std::to_string(7000000 + ++serial_), roles_.at(role), branch);
  }

private:
  Connection &conn_;
  const std::map<std::string, int64_t> &roles_;
  std::map<std::string, std::string> hashes_;
  int serial_ = 0;
};

struct CompanyPlan {
  const char *domain, *name, *address, *inn, *type;
  const char *percent, *waiterPercent;
  std::tuple<const char *, const char *, const char *> branches[3];
};

} // namespace

// Builds a random (version 4) UUID. The masks overwrite the version and variant bits and leave the
// rest random: 0xab in byte 6 becomes 0x4b, and 0xff in byte 8 becomes 0xbf.
std::string DemoSeed::newUuid() {
  unsigned char b[16];
  randombytes_buf(b, sizeof b);
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
  // Sixteen bytes give 32 hex digits, plus one place for the terminating null that sodium_bin2hex
  // writes.
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, b, sizeof b);
  std::string h(hex);
  return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" +
         h.substr(20);
}

bool DemoSeed::seedIfEmpty(Database &db, const std::string &mediaBase) {
  return db.write([&](Connection &conn) {
    Schema::create(conn);
    // The schema has to be created first, because this count reads one of its tables. A single
    // company is enough to skip the seeding, so a partly filled file is not completed.
    if (conn.scalarInt("SELECT COUNT(*) FROM companies").value_or(0) > 0)
      return false;
    // A fixed seed makes the generator produce the same sequence in each run. The UUIDs do not
    // come from it and differ between runs.
    std::mt19937 random(20240601);
    std::map<std::string, int64_t> roles;
    const std::tuple<const char *, const char *, const char *, const char *> roleNames[] = {
        {"owner", "Egasi", "Владелец", "Owner"},
        {"administrator", "Administrator", "Администратор", "Administrator"},
        {"warehouseManager", "Ombor mudiri", "Заведующий складом", "Warehouse manager"},
        {"cashier", "Kassir", "Кассир", "Cashier"},
        {"waiter", "Ofitsiant", "Официант", "Waiter"},
        {"purchaser", "Ta'minotchi", "Закупщик", "Purchaser"}};
    for (const auto &[name, uz, ru, en] : roleNames)
      roles[name] = conn.insert("INSERT INTO roles (name, name_uz, name_ru, name_en) VALUES (?, ?, ?, ?)",
                                name, uz, ru, en);
    UserWriter users(conn, roles);

    const CompanyPlan plans[] = {
        {"demo-cafe", "Zentrova Demo Cafe", "Tashkent, Chilonzor 9", "301234567", "cafe", "10", "5",
         {{"Chilonzor filiali", "Филиал Чиланзар", "Chilanzar branch"},
          {"Yunusobod filiali", "Филиал Юнусабад", "Yunusabad branch"},
          {"Mirzo Ulug'bek filiali", "Филиал Мирзо Улугбек", "Mirzo Ulugbek branch"}}},
        {"demo-store", "Zentrova Demo Market", "Tashkent, Sergeli 4", "302345678", "store", "0", "0",
         {{"Sergeli filiali", "Филиал Сергели", "Sergeli branch"},
          {"Olmazor filiali", "Филиал Алмазар", "Almazar branch"},
          {"Yakkasaroy filiali", "Филиал Яккасарай", "Yakkasaray branch"}}}};

    // Each plan starts with a fresh SeededCompany, so the ids gathered for the café do not leak
    // into the store.
    for (const auto &plan : plans) {
      SeededCompany company;
      company.domain = plan.domain;
      company.cafe = std::string(plan.type) == "cafe";
      company.id = conn.insert(
          "INSERT INTO companies (domain, name, address, inn, type) VALUES (?, ?, ?, ?, ?)",
          plan.domain, plan.name, plan.address, plan.inn, plan.type);
      conn.insert("INSERT INTO company_settings (company_id, key, value) VALUES (?, 'percent', ?)",
                  company.id, plan.percent);
      conn.insert("INSERT INTO company_settings (company_id, key, value) VALUES (?, 'waiterPercent', ?)",
                  company.id, plan.waiterPercent);
      for (const auto &[uz, ru, en] : plan.branches)
        company.branches.push_back(conn.insert(
            "INSERT INTO branches (company_id, name_uz, name_ru, name_en) VALUES (?, ?, ?, ?)",
            company.id, uz, ru, en));

      int person = 0;
      const std::tuple<const char *, const char *, const char *> staff[] = {
          {"owner", "owner123", "owner"},
          {"admin", "admin123", "administrator"},
          {"manager", "manager123", "warehouseManager"},
          {"purchaser", "purchaser123", "purchaser"}};
      // Staff ids are filed under the role name, not the username: the user "manager" is found as
      // "warehouseManager". These four users get no branch, unlike the terminal users below.
      for (const auto &[username, password, role] : staff)
        company.staff[role] =
            users.add(company.id, username, password, role, std::nullopt, kPeople[person++]);
      // Counted across the branches, not within each, so usernames stay unique in a company: the
      // café gets cashier1 to cashier3 and waiter1 to waiter6, the store cashier1 to cashier6.
      int cashier = 0, waiter = 0;
      for (int64_t branch : company.branches) {
        const std::string c1 = "cashier" + std::to_string(++cashier);
        company.terminals.push_back(
            {users.add(company.id, c1, "cashier123", "cashier", branch, kPeople[person++]), "cashier", branch});
        for (int k = 0; k < 2; ++k) {
          // After its first cashier, a café branch gets two waiters, while a store branch gets one
          // more cashier and skips the second pass.
          if (company.cafe) {
            const std::string w = "waiter" + std::to_string(++waiter);
            company.terminals.push_back(
                {users.add(company.id, w, "waiter123", "waiter", branch, kPeople[person++ % 14]),
                 "waiter", branch});
          } else if (k == 0) {
            const std::string c2 = "cashier" + std::to_string(++cashier);
            company.terminals.push_back(
                {users.add(company.id, c2, "cashier123", "cashier", branch, kPeople[person++ % 14]),
                 "cashier", branch});
          }
        }
      }
      // Must stay after the loops above, since the company now holds its id, branches, staff and
      // terminals.
      CatalogSeed(conn, random).write(company);
      ActivitySeed(conn, random, mediaBase).write(company);
    }
    return true;
  });
}

// The count is a target, not an increment: with 300 generated products present and a count of
// 1000, items 301 to 1000 are added and 700 is returned. When enough are present, nothing is added
// and the answer is 0. An unknown domain throws.
int DemoSeed::addLargeCatalog(Database &db, const std::string &domain, int count) {
  return db.write([&](Connection &conn) {
    const auto companyId = conn.scalarInt("SELECT id FROM companies WHERE domain = ?", domain);
    if (!companyId)
      throw std::runtime_error("no company " + domain);
    // The generated products carry in-store codes (prefix 29), which tells them from the demo catalog.
    const int64_t present =
        conn.scalarInt("SELECT COUNT(*) FROM products WHERE company_id = ? AND barcode LIKE '29%'",
                       *companyId)
            .value_or(0);
    const auto unit = conn.scalarInt(
        "SELECT id FROM measurements WHERE company_id = ? AND name = 'pcs'", *companyId);
    auto product = conn.prepare(
        "INSERT INTO products (company_id, type, name_uz, name_ru, name_en, price, measurement_id, "
        "barcode) VALUES (?, 2, ?, ?, ?, ?, ?, ?)");
    auto image = conn.prepare("UPDATE products SET image = '/media/products/' || id || '.png' WHERE id = ?");
    auto storage = conn.prepare("INSERT INTO storages (company_id, product_id, amount, default_amount, "
                                "price) VALUES (?, ?, ?, ?, ?)");
    int added = 0;
    // Numbering goes on from the number of products present, which relies on the generated ones
    // being numbered from 1 without gaps.
    for (int64_t n = present + 1; n <= count; ++n, ++added) {
      const std::string no = std::to_string(n);
      // Prices are derived from the number and range from 1000 to 200999: item 1 costs 1037, item
      // 6000 costs 23000.
      const double price = static_cast<double>(1000 + (n * 37) % 200000);
      // Ten padded digits after the prefix 29 make the twelve that EAN-13 needs: item 1 becomes
      // 290000000001 and gets the check digit 8.
      product.bind(*companyId, "Mahsulot " + no, "Товар " + no, "Item " + no, price, unit,
                   Ean13::make(29, n, 10)).run();
      // Read before the storage row is inserted, which would replace the last id. The image path
      // contains the product's own id, so it can only be set by this second statement.
      const int64_t id = conn.lastInsertId();
      image.bind(id).run();
      // Stock runs from 0 to 96, so item 97 starts with none. The storage price is 70 percent of
      // the selling price, 725.9 for item 1.
      storage.bind(*companyId, id, static_cast<double>(n % 97), 10.0, price * 0.7).run();
    }
    return added;
  });
}

} // namespace demo
