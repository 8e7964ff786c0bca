// What the owner and the administrator keep: company settings, the menu per branch and category,
// fast access, tables, users, branches, clients and services.
#include "session.h"
#include "shared_cloud.h"

#include <gtest/gtest.h>

using nlohmann::json;

// Checks the records a company's owner manages, by writing them through the services and reading
// them back. SetUp signs the shared session `s` in before each test body, and the helpers use it
// to look up branch ids and rows, so tests depend on the demo data's shape and not on fixed ids.
// The usual path is create, change, delete, with 422 expected for values that break a rule and 404
// for a record already deleted. Several tests take rows from two branches to prove that one
// branch's data cannot be mixed with, or changed by, another's.
class FrontTest : public SharedCloud<FrontTest> {
protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
  // signed-in session.
  void SetUp() override { ASSERT_TRUE(s.signIn("owner", "owner123").ok()); }

  // Ids keep the order of the service's list. Tests index the result up to [2] without checking
  // its size, so the demo company needs at least three branches.
  std::vector<int64_t> branches() {
    std::vector<int64_t> out;
    for (const auto &b : s.list(Service::Auth, "branch"))
      out.push_back(b["id"]);
    return out;
  }
  // The first row of a list whose "filial_id" is the branch.
  json ofBranch(Service service, const std::string &path, int64_t branch) {
    for (const auto &row : s.list(service, path))
      if (row["filial_id"] == branch)
        return row;
    // ASSERT and FAIL return void and cannot be used in a function with a result. This records the
    // failure and lets the test go on with an empty object.
    ADD_FAILURE() << path << " has nothing in branch " << branch;
    return json::object();
  }

  // GoogleTest builds a new fixture object for each test, so a sign-in never carries over. `cloud`
  // must already be set when this member is constructed.
  Session s{*cloud, "demo-cafe"};
};

TEST_F(FrontTest, CompanySettingsKeepTheServiceAndWaiterPercent) {
  ASSERT_TRUE(s.call(Service::Auth, "POST", "company/company_settings", json{{"key", "percent"}, {"value", "12.5"}}).ok());
  ASSERT_TRUE(s.call(Service::Auth, "POST", "company/company_settings", json{{"key", "waiterPercent"}, {"value", "7"}}).ok());
  // The service returns a list of key and value rows; the map makes the lookup independent of
  // their order.
  std::map<std::string, std::string> settings;
  for (const auto &entry : s.list(Service::Auth, "company/company_settings"))
    settings[entry["key"]] = entry["value"];
  EXPECT_EQ(settings["percent"], "12.5");
  EXPECT_EQ(settings["waiterPercent"], "7");
  // One value is not a number and two lie outside 0 to 100, while the fraction 12.5 was accepted
  // above.
  for (const char *bad : {"abc", "150", "-1"})
    EXPECT_EQ(s.call(Service::Auth, "POST", "company/company_settings", json{{"key", "percent"}, {"value", bad}}).status, 422)
        << bad;
}

TEST_F(FrontTest, MenuEntriesBelongToTheirBranchCategoryAndDepartment) {
  const auto b = branches();
  // Rows from two branches are fetched so that the refusals below can pair a branch with another
  // branch's category or department.
  const json category = ofBranch(Service::Order, "menu-category", b[0]);
  const json otherCategory = ofBranch(Service::Order, "menu-category", b[1]);
  const json department = ofBranch(Service::Warehouse, "departments", b[0]);
  const json otherDepartment = ofBranch(Service::Warehouse, "departments", b[1]);
  // at() throws if there are fewer than four products, so a shortage shows up here and not as a
  // bad id later.
  const json stuff = s.list(Service::Warehouse, "products?type=1").at(3);
  // The branch stays b[0] in every form and only the category, department and status vary. Each
  // refusal below changes one of them, so it has one possible cause.
  auto form = [&](const json &cat, const json &dept, const char *status) {
    return httplib::MultipartFormDataItems{{"product_id", std::to_string(stuff["id"].get<int64_t>()), "", ""},
                                           {"department_id", std::to_string(dept["id"].get<int64_t>()), "", ""},
                                           {"price", "12000.0", "", ""},
                                           {"menu_category_id", std::to_string(cat["id"].get<int64_t>()), "", ""},
                                           {"type", "1", "", ""},
                                           {"filial_id", std::to_string(b[0]), "", ""},
                                           {"status", status, "", ""}};
  };
  const Reply created = s.multipart(Service::Order, "menu", form(category, department, "active"));
  ASSERT_TRUE(created.ok()) << created.raw;
  EXPECT_EQ(created.data()["product"]["id"], stuff["id"]);
  // The price was sent as the text "12000.0", so it is compared as a number and not by its
  // spelling.
  EXPECT_EQ(created.data()["price"].get<double>(), 12000);
  const std::string id = std::to_string(created.data()["id"].get<int64_t>());

  EXPECT_EQ(s.multipart(Service::Order, "menu", form(otherCategory, department, "active")).status, 422);
  EXPECT_EQ(s.multipart(Service::Order, "menu", form(category, otherDepartment, "active")).status, 422);
  EXPECT_EQ(s.multipart(Service::Order, "menu", form(category, department, "sold out")).status, 422);

  // multipart() takes no verb, so the query names PATCH. The whole form is sent again although
  // only the status differs.
  const Reply switched = s.multipart(Service::Order, "menu/" + id + "?_method=PATCH", form(category, department, "inactive"));
  ASSERT_TRUE(switched.ok()) << switched.raw;
  EXPECT_EQ(switched.data()["status"], "inactive");
  ASSERT_TRUE(s.call(Service::Order, "DELETE", "menu/" + id).ok());
  // The list is read again to show that the entry is really gone, beyond the DELETE having
  // succeeded.
  for (const auto &entry : s.list(Service::Order, "menu"))
    EXPECT_NE(std::to_string(entry["id"].get<int64_t>()), id);
}

TEST_F(FrontTest, FastAccessIsReplacedPerBranch) {
  const auto b = branches();
  const json products = s.list(Service::Warehouse, "products?type=2");
  const int64_t p1 = products[0]["id"], p2 = products[1]["id"];
  // Ids come back in list order with repeats kept, so the comparisons below check order and
  // duplicates as well as content.
  auto entriesOf = [&](int64_t branch) {
    std::vector<int64_t> ids;
    for (const auto &e : s.list(Service::Order, "fast-access"))
      if (e["filial_id"] == branch)
        ids.push_back(e["product"]["id"]);
    return ids;
  };
  // The second branch may already have entries, so its state is saved first and compared after the
  // first branch is replaced.
  const auto secondBefore = entriesOf(b[1]);
  // The first product is sent twice on purpose. Getting back p1, p2, p1 shows that order is kept,
  // that repeats are not merged, and that nothing from before remains in this branch.
  const Reply r = s.call(Service::Order, "POST", "fast-access",
                         json{{"filial_id", b[0]},
                              {"products", {{{"product_id", p1}, {"type", 2}}, {{"product_id", p2}, {"type", 2}},
                                            {{"product_id", p1}, {"type", 2}}}}});
  ASSERT_TRUE(r.ok()) << r.raw;
  EXPECT_EQ(r.data().size(), 3u);
  EXPECT_EQ(entriesOf(b[0]), (std::vector<int64_t>{p1, p2, p1}));
  EXPECT_EQ(entriesOf(b[1]), secondBefore);
  // An empty array is a valid request that clears the branch. json::array() makes sure that [] is
  // sent.
  ASSERT_TRUE(s.call(Service::Order, "POST", "fast-access", json{{"filial_id", b[0]}, {"products", json::array()}}).ok());
  EXPECT_TRUE(entriesOf(b[0]).empty());
  // This product came from the list of type 2, so naming it with type 1 is a mismatch and is
  // refused.
  EXPECT_EQ(s.call(Service::Order, "POST", "fast-access",
                   json{{"filial_id", b[0]}, {"products", {{{"product_id", p1}, {"type", 1}}}}}).status, 422);
}

TEST_F(FrontTest, TablesAndMenuCategoriesKeepNamesBranchAndPicture) {
  const auto b = branches();
  for (const char *path : {"table", "menu-category"}) {
    // Later steps edit this form by position: [2] is the English name and [3] the branch. Keep
    // that order when adding fields. No picture is attached, which is why `image` must come back
    // null.
    httplib::MultipartFormDataItems form = {{"name_uz", "Ayvon", "", ""},
                                            {"name_ru", "Веранда", "", ""},
                                            {"name_en", "Terrace", "", ""},
                                            {"filial_id", std::to_string(b[2]), "", ""}};
    const Reply created = s.multipart(Service::Order, path, form);
    ASSERT_TRUE(created.ok()) << path << ": " << created.raw;
    EXPECT_EQ(created.data()["filial_id"], b[2]);
    EXPECT_TRUE(created.data()["image"].is_null());
    const std::string id = std::to_string(created.data()["id"].get<int64_t>());
    form[2].content = "Summer terrace";
    const Reply updated = s.multipart(Service::Order, std::string(path) + "/" + id + "?_method=PATCH", form);
    ASSERT_TRUE(updated.ok()) << updated.raw;
    EXPECT_EQ(updated.data()["name_en"], "Summer terrace");
    // No such branch exists, and the request goes to the create path, so the 422 concerns the
    // branch and not the record made above.
    form[3].content = "999999";
    EXPECT_EQ(s.multipart(Service::Order, path, form).status, 422) << path;
    ASSERT_TRUE(s.call(Service::Order, "DELETE", std::string(path) + "/" + id).ok());
    // Deleting twice tells a record that is gone (404) from one that may not be removed (422,
    // below).
    EXPECT_EQ(s.call(Service::Order, "DELETE", std::string(path) + "/" + id).status, 404);
  }
  // This relies on the demo data having menu entries in the first branch's category.
  const json category = ofBranch(Service::Order, "menu-category", b[0]);
  EXPECT_EQ(s.call(Service::Order, "DELETE", "menu-category/" + std::to_string(category["id"].get<int64_t>())).status, 422)
      << "a category with menu entries stays";
}

TEST_F(FrontTest, UsersAreCreatedChangedAndClosed) {
  const auto b = branches();
  // A complete valid user; the cases below each copy it and replace one field.
  json user{{"userName", "new.cashier"}, {"email", "new@example.uz"}, {"password", "secret1"},
            {"passwordConfirm", "secret1"}, {"firstName", "Nodir"}, {"surname", "Aliev"}, {"patronymic", ""},
            {"role", "cashier"}, {"branchId", b[0]}, {"phoneNumber", "998901234567"}, {"domain", "demo-cafe"}};
  struct Case {
    const char *field;
    json value;
  };
  // "owner" is a name already in use, and 999999 is no branch. These attempts run before the valid
  // one: a refused user that had been stored anyway would hold the name new.cashier and make the
  // real creation fail.
  for (const Case &c : {Case{"passwordConfirm", "other1"}, Case{"password", "abc"}, Case{"role", "king"},
                        Case{"userName", "owner"}, Case{"branchId", 999999}, Case{"firstName", ""}}) {
    json bad = user;
    bad[c.field] = c.value;
    const Reply r = s.call(Service::Auth, "POST", "user", bad);
    EXPECT_EQ(r.status, 422) << c.field << ": " << r.raw;
  }
  const Reply created = s.call(Service::Auth, "POST", "user", user);
  ASSERT_TRUE(created.ok()) << created.raw;
  const std::string uuid = created.data()["uuid"];
  EXPECT_EQ(created.data()["branch"]["id"], b[0]);

  // A second session beside the owner's, so both roles can be compared. The cashier gets 403 for
  // the list of users but may read its own record.
  Session cashier(*cloud, "demo-cafe");
  ASSERT_TRUE(cashier.signIn("new.cashier", "secret1").ok());
  EXPECT_EQ(cashier.get(Service::Auth, "user").status, 403);
  EXPECT_TRUE(cashier.get(Service::Auth, "user/" + uuid).ok()) << "a user reads itself";

  // The update sends the full record, password fields included, and not just the changed surname.
  user["surname"] = "Valiyev";
  const Reply updated = s.call(Service::Auth, "PUT", "user/" + uuid, user);
  ASSERT_TRUE(updated.ok()) << updated.raw;
  EXPECT_EQ(updated.data()["surname"], "Valiyev");

  // The wrong current password has to be tried first, since after the successful change "secret1"
  // is no longer the right one either.
  EXPECT_EQ(s.call(Service::Auth, "PUT", "user/update-password/" + uuid,
                   json{{"password", "wrong1"}, {"newPassword", "secret2"}}).status, 422);
  ASSERT_TRUE(s.call(Service::Auth, "PUT", "user/update-password/" + uuid,
                     json{{"password", "secret1"}, {"newPassword", "secret2"}}).ok());
  // 401 means the session itself is no longer accepted, unlike the 403 above, where it was valid
  // but lacked the right.
  EXPECT_EQ(cashier.get(Service::Auth, "user/" + uuid).status, 401) << "the old sessions end";
  // Fresh sessions are used so that the result depends on the password alone and not on an earlier
  // sign-in.
  EXPECT_FALSE(Session(*cloud, "demo-cafe").signIn("new.cashier", "secret1").ok());
  ASSERT_TRUE(Session(*cloud, "demo-cafe").signIn("new.cashier", "secret2").ok());

  ASSERT_TRUE(s.call(Service::Auth, "DELETE", "user/" + uuid, json{{"domain", "demo-cafe"}}).ok());
  // The password is the current one, so only the deletion can explain the refusal. The owner,
  // still signed in, gets 404 for the record.
  EXPECT_FALSE(Session(*cloud, "demo-cafe").signIn("new.cashier", "secret2").ok());
  EXPECT_EQ(s.get(Service::Auth, "user/" + uuid).status, 404);
}

TEST_F(FrontTest, BranchesAreKeptAndRefusedDeletionWhileInUse) {
  // A new branch has nothing attached to it, so it can be deleted. The last check uses the first
  // demo branch, which is in use, and expects 422.
  const Reply created = s.call(Service::Auth, "POST", "branch",
                               json{{"nameUz", "Yangi"}, {"nameRu", "Новый"}, {"nameEng", "New"}, {"domain", "demo-cafe"}});
  ASSERT_TRUE(created.ok()) << created.raw;
  const std::string id = std::to_string(created.data()["id"].get<int64_t>());
  const Reply renamed = s.call(Service::Auth, "PUT", "branch/" + id, json{{"nameUz", "Yangi"}, {"nameRu", "Новый"}, {"nameEng", "Newer"}});
  ASSERT_TRUE(renamed.ok());
  // The branch is read again, so the check covers what was stored and not just the reply to the
  // PUT.
  EXPECT_EQ(s.get(Service::Auth, "branch/" + id).data()["nameEng"], "Newer");
  ASSERT_TRUE(s.call(Service::Auth, "DELETE", "branch/" + id, json{{"domain", "demo-cafe"}}).ok());
  EXPECT_EQ(s.get(Service::Auth, "branch/" + id).status, 404);
  EXPECT_EQ(s.call(Service::Auth, "DELETE", "branch/" + std::to_string(branches()[0]), json{{"domain", "demo-cafe"}}).status, 422);
}

TEST_F(FrontTest, ClientsAndServicesKeepTheirRecords) {
  const Reply client = s.call(Service::Crm, "POST", "client",
                              json{{"email", "a@b.uz"}, {"phone", "998901112233"}, {"passport_series", "AB1234567"},
                                   {"first_name", "Ali"}, {"last_name", "Valiyev"}, {"domain", "demo-cafe"}});
  ASSERT_TRUE(client.ok()) << client.raw;
  // The series goes in as "AB1234567" under `passport_series` and comes back under `passport` with
  // a space between letters and digits.
  EXPECT_EQ(client.data()["passport"], "AB 1234567");
  const std::string id = std::to_string(client.data()["id"].get<int64_t>());
  // The client still exists at this point, so the refusal is about the email and phone and not a
  // missing record.
  EXPECT_EQ(s.call(Service::Crm, "PUT", "client/" + id,
                   json{{"email", "not-an-email"}, {"phone", "1"}, {"passport_series", "AB1234567"}, {"first_name", "A"},
                        {"last_name", "B"}}).status, 422);
  ASSERT_TRUE(s.call(Service::Crm, "DELETE", "client/" + id, json{{"domain", "demo-cafe"}}).ok());
  EXPECT_EQ(s.get(Service::Crm, "client/" + id).status, 404);

  const Reply service = s.call(Service::Queue, "POST", "services", json{{"name", "Parking"}, {"type", "fast"}, {"price", "5000"}});
  ASSERT_TRUE(service.ok()) << service.raw;
  // The price is text in both directions; comparing it with the number 5000 would fail.
  EXPECT_EQ(service.data()["price"], "5000");
  // Each request spoils one field: first an unknown type, then a price that is not a number.
  EXPECT_EQ(s.call(Service::Queue, "POST", "services", json{{"name", "Parking"}, {"type", "slowest"}, {"price", "1"}}).status, 422);
  EXPECT_EQ(s.call(Service::Queue, "POST", "services", json{{"name", "Parking"}, {"type", "fast"}, {"price", "free"}}).status, 422);
}
