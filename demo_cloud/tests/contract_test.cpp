// Every answer of the demo data, checked member by member against the records the program reads:
// a required member missing or of another type would make the program refuse the whole answer.
#include "session.h"
#include "shared_cloud.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <sstream>
#include <thread>

using nlohmann::json;

namespace {

// A record's members: "name:kind", where kind is int, text, bool, real (a JSON number), realText (a
// number or a text holding one), any, branch (the id of a branch of the company), a record name or
// [record] for a list. "?" after the kind: may be null or absent; "~": may be absent, not null.
const std::map<std::string, std::string> kRecords = {
    {"Product", "id:int name_uz:text? name_ru:text? name_en:text? name:text? price:any? department:Department? "
                "measurement:Measure? image:text? barcode:text? storage:Storage? structure:[ProductStructure]? type:int~ "
                "attributes:[Attributes]? ikpu_code:text? items_consumption:bool~"},
    {"ProductStructure", "id:int? product:Product~ amount:realText"},
    {"Department", "id:int printer:text? name_uz:text? name_en:text? name_ru:text? name:text? filial_id:branch"},
    {"Measure", "id:int name_uz:text? name_ru:text? name_en:text? name:text?"},
    {"Attributes", "id:int name:text values:[AttributeValue]?"},
    {"AttributeValue", "id:int name:text"},
    {"Menu", "id:int product:Product department_id:int price:realText filial_id:branch menu_category_id:int status:text"},
    {"MenuCategory", "id:int name_uz:text name_ru:text name_en:text filial_id:branch image:text?"},
    {"FastAccess", "id:int? filial_id:branch product:Product"},
    {"Provider", "id:int name_uz:text name_ru:text name_en:text phone:text? address:text? description:text?"},
    {"Client", "id:int first_name:text last_name:text email:text? phone:text passport:text"},
    {"Service", "id:int name:text type:text price:text"},
    {"Tables", "id:int name_uz:text name_ru:text name_en:text filial_id:branch image:text?"},
    {"Filial", "id:int nameUz:text nameRu:text nameEng:text"},
    {"Role", "id:int nameUz:text nameRu:text nameEng:text name:text"},
    {"Company", "id:int name:text address:text inn:text type:text imagePath:text?"},
    {"User", "uuid:text userName:text email:text? firstName:text surname:text patronymic:text? phoneNumber:text? "
             "branch:Filial? company:Company role:Role?"},
    {"Invoice", "id:int created_at:text provider:Provider? total_sum:realText invoice_items:[InvoiceItems]~ accept:bool? "
                "is_paid:bool~"},
    {"InvoiceItems", "id:int product:Product price:realText amount:realText attributes:array?"},
    {"InvoiceFilial", "filial_id:branch id:int created_at:text total_sum:realText "
                      "filial_invoice_items:[InvoiceFilialItems]~ accept:bool? is_paid:bool~"},
    {"InvoiceFilialItems", "id:int product:Product amount:realText"},
    {"Storage", "id:int product:Product~ amount:realText type:int price:real? default_amount:realText"},
    {"StorageBarcode", "id:int barcode:text amount:text storage:Storage"},
    {"FilialStorage", "id:int product:Product~ type:int amount:realText default_amount:realText"},
    {"Inventory", "id:int filial_id:int? total_cost_price_after:realText total_cost_price_before:realText "
                  "started_at:text completed_at:text? user_id:text items:[InventoryItems]~"},
    {"InventoryItems", "product:Product type:int amount_after:realText amount_before:realText "
                       "cost_price_before:realText cost_price_after:realText created_at:text updated_at:text"},
    {"Orders", "id:int num:int user:User price:OrderPrice comment:text? people_amount:int? table_id:int "
               "order_type:text filial_id:int items:[OrderItems]~ prechek:bool? created_at:text?"},
    {"OrderItems", "id:int? product:Product? amount:realText type:int comment:text? cost_price:realText? price:realText"},
    {"OrderPrice", "sum:realText discount:realText terminal:realText cost_price:realText percent:realText~"},
    {"OrderProducts", "product:Product? amount:realText"},
    {"PrintData", "order:Orders department:Department items:[OrderItems] created_at:text error_time:text?"},
    {"Shifts", "id:int user:User opened_at:text closed_at:text? earned:object"},
    {"Waste", "id:int amount:realText comment:text user:User created_at:text"},
    {"Log", "type:text data:any created_at:text"},
};

// Walks an answer along the table of records and reports each mismatch with its path, such as
// "orders[0].user.role". record goes through the members of one object, member checks one value
// and calls record again for nested ones. Members that the table does not name are ignored.
class Checker {
public:
  // branches holds the ids of the signed-in company's branches, against which the kind "branch" is
  // checked.
  explicit Checker(std::set<int64_t> branches) : branches_(std::move(branches)) {}

  // The recursion follows the data and not the table, so records that name each other, as Product
  // and ProductStructure do, end where the answer ends.
  void record(const json &value, const std::string &name, const std::string &where) {
    if (!value.is_object()) {
      fail(where, name + " is not an object");
      return;
    }
    // at throws for a record name that is not in the table, so a misspelt kind ends the test
    // instead of passing unnoticed.
    std::istringstream members(kRecords.at(name));
    std::string spec;
    // Reading by white space yields one member at a time: "items:[OrderItems]~" gives the key
    // items, the mark ~ and the kind [OrderItems].
    while (members >> spec) {
      const auto colon = spec.find(':');
      const std::string key = spec.substr(0, colon);
      std::string kind = spec.substr(colon + 1);
      const char mark = kind.back() == '?' || kind.back() == '~' ? kind.back() : ' ';
      if (mark != ' ')
        kind.pop_back();
      const std::string at = where + "." + key;
      // Either mark allows absence, so just an unmarked member is reported here.
      if (!value.contains(key)) {
        if (mark == ' ')
          fail(at, "required member missing");
        continue;
      }
      const json &v = value[key];
      // Null is narrower than absence: "?" permits it, while "~" does not.
      if (v.is_null()) {
        if (mark != '?')
          fail(at, "null where " + kind + " is required");
        continue;
      }
      member(v, kind, at);
    }
  }

  void member(const json &v, const std::string &kind, const std::string &at) {
    if (kind == "any")
      return;
    // The type is tested first because get<int64_t> throws on a text. A whole number that belongs
    // to no branch of the company is reported as well, which catches ids taken from the other
    // company.
    if (kind == "int" || kind == "branch") {
      if (!v.is_number_integer())
        fail(at, "not an integer");
      else if (kind == "branch" && !branches_.count(v.get<int64_t>()))
        fail(at, "names no branch of the company");
    } else if (kind == "text") {
      if (!v.is_string())
        fail(at, "not a text");
    } else if (kind == "bool") {
      if (!v.is_boolean())
        fail(at, "not a bool");
    } else if (kind == "real") {
      if (!v.is_number())
        fail(at, "not a number");
    } else if (kind == "realText") {
      // A text counts if stod consumes it to the end: "12.50" uses all 5 characters and passes,
      // "12 kg" uses 2 of 5 and fails. Text without a number makes stod throw, which leaves ok
      // false.
      bool ok = v.is_number();
      if (v.is_string()) {
        try {
          size_t used = 0;
          std::stod(v.get<std::string>(), &used);
          ok = used == v.get<std::string>().size();
        } catch (...) {
        }
      }
      if (!ok)
        fail(at, "not a number or a text holding one");
    } else if (kind == "array") {
      if (!v.is_array())
        fail(at, "not a list");
    } else if (kind == "object") {
      if (!v.is_object())
        fail(at, "not an object");
    } else if (kind.front() == '[') {
      // Lists inside a record may be empty; it is list() that asks for entries.
      if (!v.is_array()) {
        fail(at, "not a list");
        return;
      }
      // Cutting the first and last character turns "[OrderItems]" into "OrderItems". The index
      // goes into the path, so a message points to the exact entry.
      for (size_t i = 0; i < v.size(); ++i)
        record(v[i], kind.substr(1, kind.size() - 2), at + "[" + std::to_string(i) + "]");
    } else {
      // Any kind not handled above is taken as the name of a record.
      record(v, kind, at);
    }
  }

  // Checks a whole answer. An empty list would pass without a single record being looked at, so it
  // counts as a failure unless the caller allows it.
  void list(const json &v, const std::string &name, const std::string &where, bool mayBeEmpty = false) {
    if (!v.is_array()) {
      fail(where, "not a list");
      return;
    }
    if (v.empty() && !mayBeEmpty)
      fail(where, "the demo data should fill this list");
    for (size_t i = 0; i < v.size(); ++i)
      record(v[i], name, where + "[" + std::to_string(i) + "]");
  }

private:
  void fail(const std::string &at, const std::string &what) {
    // One wrong member can repeat in each row of a long list, so reporting stops after 20
    // messages. The test has failed by then in any case.
    if (++failures_ <= 20)
      ADD_FAILURE() << at << ": " << what;
  }

  std::set<int64_t> branches_;
  int failures_ = 0;
};


} // namespace

// Runs once per company, with the domain as its parameter.
class ContractTest : public SharedCloud<ContractTest, ::testing::TestWithParam<const char *>> {
public:
  // A short interval makes the simulator act often, because the test waits for an open order and a
  // kitchen print.
  static std::vector<std::string> arguments() { return {"--simulator-interval-ms", "50"}; }
};

// Reads the lists first, then single records using ids taken from those lists, and checks all of
// them with one Checker. Nothing is hard-coded about the demo data except the owner's sign-in, so
// the same code serves the café and the store.
TEST_P(ContractTest, EveryAnswerReadsAsTheProgramsRecords) {
  Session s(*cloud, GetParam());
  const Reply signIn = s.signIn("owner", "owner123");
  ASSERT_TRUE(signIn.ok());
  // Collected before the Checker is made, since it needs the branch ids to judge the kind
  // "branch".
  std::set<int64_t> branchIds;
  for (const auto &b : s.list(Service::Auth, "branch"))
    branchIds.insert(b["id"].get<int64_t>());
  Checker check(branchIds);
  check.record(signIn.data()["user"], "User", "sign-in user");
  ASSERT_TRUE(signIn.data()["token"].is_string());

  // Let the simulator open orders and fill the last two hours' log, which the program watches.
  const std::string from = localTime(std::time(nullptr) - 7 * 86400), to = localTime(std::time(nullptr) + 3600);
  // The end lies an hour ahead, so entries the simulator writes while the test runs still fall
  // into the period.
  const Query lastHours{{"from", localTime(std::time(nullptr) - 7200)}, {"to", to}};
  // Asks the log anew at each call, so the loop below sees entries as they arrive.
  auto printed = [&] {
    for (const auto &entry : s.list(Service::Order, "log", lastHours))
      if (entry["type"] == "print-order")
        return true;
    return false;
  };
  // At most 300 pauses of 100 ms, about 30 seconds. The log is asked for just when an order is
  // already open, and the loop ends once both are there. When the time runs out the test goes on,
  // and an empty orders list is reported below.
  for (int i = 0; i < 300 && (s.list(Service::Order, "orders", {{"is_closed", "0"}, {"with_items", "1"}}).empty() ||
                              !printed());
       ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

  // The invoice lists take days, so the first ten characters of the local times are used.
  const std::string dayFrom = from.substr(0, 10), dayTo = to.substr(0, 10);
  // The reports call the same period start and end, where other paths say from and to or
  // start_date and end_date.
  const Query period{{"start", from}, {"end", to}};
  struct Case {
    Service service;
    std::string path;
    Query query;
    const char *record;
    bool mayBeEmpty;
  };
  // The set is sorted, so this is the lowest branch id.
  const std::string firstBranch = std::to_string(*branchIds.begin());
  // The last value tells whether the list may be empty. Waste alone may be: the demo data need not
  // hold an expense of this branch in the period.
  const std::vector<Case> lists = {
      {Service::Warehouse, "products?type=2", {}, "Product", false},
      {Service::Warehouse, "products?type=1", {}, "Product", false},
      {Service::Warehouse, "departments", {}, "Department", false},
      {Service::Warehouse, "measurements", {}, "Measure", false},
      {Service::Warehouse, "providers", {}, "Provider", false},
      {Service::Warehouse, "attributes", {}, "Attributes", false},
      {Service::Warehouse, "invoices", {{"from", dayFrom}, {"to", dayTo}}, "Invoice", false},
      {Service::Warehouse, "filials/invoices", {{"from", dayFrom}, {"to", dayTo}}, "InvoiceFilial", false},
      {Service::Warehouse, "storages", {}, "Storage", false},
      {Service::Warehouse, "filials/storages", {{"filial_id", firstBranch}}, "FilialStorage", false},
      {Service::Warehouse, "inventarizations", {}, "Inventory", false},
      {Service::Order, "menu", {}, "Menu", false},
      {Service::Order, "menu-category", {}, "MenuCategory", false},
      {Service::Order, "fast-access", {}, "FastAccess", false},
      {Service::Order, "table", {}, "Tables", false},
      {Service::Order, "orders", {{"is_closed", "0"}, {"with_items", "1"}}, "Orders", false},
      {Service::Order, "report/order", period, "Orders", false},
      {Service::Order, "report/product", period, "OrderProducts", false},
      {Service::Order, "shift", {{"from", from}, {"to", to}}, "Shifts", false},
      {Service::Order, "shift/calculate-income", {}, "Shifts", false},
      {Service::Order, "waste", {{"filial_id", firstBranch}, {"start_date", from}, {"end_date", to}}, "Waste", true},
      {Service::Order, "log", lastHours, "Log", false},
      {Service::Auth, "branch", {}, "Filial", false},
      {Service::Auth, "role", {}, "Role", false},
      {Service::Auth, "user", {}, "User", false},
      {Service::Crm, "client/list", {}, "Client", false},
      {Service::Queue, "services", {}, "Service", false},
  };
  // Kept by path for the checks below. The query is not part of the key, so paths must differ; the
  // two product lists do, because their type is written into the path.
  std::map<std::string, json> answers;
  for (const auto &c : lists) {
    const json data = s.list(c.service, c.path, c.query);
    check.list(data, c.record, c.path, c.mayBeEmpty);
    answers[c.path] = data;
  }
  // The shape of data depends on the entry's type: print-order carries a list of prints, which
  // must not be empty, and the other types carry an order.
  for (const auto &entry : answers["log"])
    if (entry["type"] == "print-order")
      check.list(entry["data"], "PrintData", "log print-order");
    else
      check.record(entry["data"], "Orders", "log " + entry["type"].get<std::string>());

  // One record of each kind read on its own.
  struct One {
    // list names the answer to take the first record from, and prefix plus that record's key makes
    // the path to read it by. The key is id except for users, who are addressed by uuid.
    Service service;
    std::string list, prefix;
    const char *record;
    std::string key = "id";
  };
  for (const One &one : {One{Service::Warehouse, "products?type=2", "products/", "Product"},
                         One{Service::Warehouse, "products?type=1", "products/", "Product"},
                         One{Service::Warehouse, "departments", "departments/", "Department"},
                         One{Service::Warehouse, "measurements", "measurements/", "Measure"},
                         One{Service::Warehouse, "providers", "providers/", "Provider"},
                         One{Service::Warehouse, "attributes", "attributes/", "Attributes"},
                         One{Service::Warehouse, "invoices", "invoices/", "Invoice"},
                         One{Service::Warehouse, "filials/invoices", "filials/invoices/", "InvoiceFilial"},
                         One{Service::Warehouse, "inventarizations", "inventarizations/", "Inventory"},
                         One{Service::Order, "menu-category", "menu-category/", "MenuCategory"},
                         One{Service::Auth, "branch", "branch/", "Filial"},
                         One{Service::Auth, "user", "user/", "User", "uuid"},
                         One{Service::Crm, "client/list", "client/", "Client"},
                         One{Service::Queue, "services", "services/", "Service"}}) {
    // at throws on an empty list, so here a missing record ends the test, where check.list merely
    // reported it.
    const json &first = answers[one.list].at(0);
    // A uuid is text and is used as it is; a numeric id is turned into text for the path.
    const std::string id = first[one.key].is_string() ? first[one.key].get<std::string>()
                                                      : std::to_string(first[one.key].get<int64_t>());
    const Reply r = s.get(one.service, one.prefix + id);
    ASSERT_TRUE(r.ok()) << one.prefix << id << ": " << r.raw.substr(0, 300);
    check.record(r.data(), one.record, one.prefix + id);
  }
  // Takes a product that the report says was sold, so the list of its orders for the same period
  // must have entries.
  const int64_t sold = answers["report/product"].at(0)["product"]["id"];
  check.list(s.list(Service::Order, "report/product/" + std::to_string(sold), period), "Orders", "report/product/id");
  // The table lets a barcode be null, but this conversion would throw on null: the first product
  // of this list needs one. It is then looked up in two ways, as a storage entry and as a product.
  const std::string barcode = answers["products?type=2"].at(0)["barcode"];
  const Reply byBarcode = s.get(Service::Warehouse, "storages/search-barcode", {{"barcode", barcode}});
  ASSERT_TRUE(byBarcode.ok()) << byBarcode.raw;
  check.record(byBarcode.data(), "StorageBarcode", "storages/search-barcode");
  check.list(s.list(Service::Warehouse, "products/search", {{"barcode", barcode}}), "Product", "products/search");
  const Reply settings = s.get(Service::Auth, "company/company_settings");
  ASSERT_TRUE(settings.ok());
  // Values must be texts even where they mean a number, such as a percentage.
  for (const auto &entry : settings.data())
    EXPECT_TRUE(entry["key"].is_string() && entry["value"].is_string());
}

// Two runs, because the companies differ in type and data, and a member may be wrong in one of
// them alone.
INSTANTIATE_TEST_SUITE_P(BothCompanies, ContractTest, ::testing::Values("demo-cafe", "demo-store"));
