// The order service's reports over the demo history: they must agree with each other.
#include "session.h"
#include "shared_cloud.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

using nlohmann::json;

// The period and the session are members, so each test gets fresh ones while the cloud comes from
// the base class. If the sign-in in SetUp fails, its assertion keeps the test body from running.
class ReportsTest : public SharedCloud<ReportsTest> {
protected:
  void SetUp() override { ASSERT_TRUE(s.signIn("owner", "owner123").ok()); }

  // Seven days of 86400 seconds back from the moment the fixture is built.
  const std::string from = localTime(std::time(nullptr) - 7 * 86400);
  // The minute ahead keeps entries stamped while the test runs inside the period.
  const std::string to = localTime(std::time(nullptr) + 60);
  Session s{*cloud, "demo-cafe"};
};

TEST_F(ReportsTest, ProductsSoldAddUpTheItemsOfTheClosedOrders) {
  const json orders = s.list(Service::Order, "report/order", {{"start", from}, {"end", to}});
  ASSERT_FALSE(orders.empty());
  // Amounts by product id, added up over the orders' items; a new id starts at 0.
  std::map<int64_t, double> sold;
  for (const auto &o : orders) {
    EXPECT_TRUE(o["is_closed"].get<bool>());
    double items = 0;
    for (const auto &i : o["items"]) {
      sold[i["product"]["id"]] += i["amount"].get<double>();
      items += i["amount"].get<double>() * i["price"].get<double>();
    }
    const json &price = o["price"];
    // The percentage is optional in an order's price, and a missing one counts as 0.
    const double percent = price.contains("percent") ? price["percent"].get<double>() : 0;
    // The percentage applies before the discount, and the result does not go below zero. Items
    // worth 100 with 10 percent and a discount of 5 give 105; a discount of 120 would give 0. The
    // tolerance of 0.01 allows for rounding.
    EXPECT_NEAR(price["sum"].get<double>(), std::max(0.0, items * (1 + percent / 100) - price["discount"].get<double>()), 0.01)
        << "order " << o["id"];
    // What was paid by terminal is a part of the sum, so it may not exceed it beyond rounding.
    EXPECT_LE(price["terminal"].get<double>(), price["sum"].get<double>() + 0.01);
  }
  const json products = s.list(Service::Order, "report/product", {{"start", from}, {"end", to}});
  // Must come before the loop: looking up an unknown id in sold adds it with 0, which would change
  // the size being compared.
  ASSERT_EQ(products.size(), sold.size());
  for (const auto &line : products)
    EXPECT_NEAR(line["amount"].get<double>(), sold[line["product"]["id"]], 1e-9);

  // Takes the product of the report's first line, then asks for the orders containing it; each of
  // them must have it among its items.
  const int64_t top = products[0]["product"]["id"];
  const json containing = s.list(Service::Order, "report/product/" + std::to_string(top), {{"start", from}, {"end", to}});
  ASSERT_FALSE(containing.empty());
  for (const auto &o : containing) {
    bool has = false;
    for (const auto &i : o["items"])
      has = has || i["product"]["id"] == top;
    EXPECT_TRUE(has);
  }
  // The period starts and ends a minute ahead, so no past order can fall into it.
  EXPECT_TRUE(s.list(Service::Order, "report/order", {{"start", to}, {"end", to}}).empty());
}

TEST_F(ReportsTest, TheLogTellsOpeningsPrechecksPrintJobsAndClosings) {
  const json log = s.list(Service::Order, "log", {{"from", from}, {"to", to}});
  std::set<std::string> types;
  for (const auto &entry : log) {
    types.insert(entry["type"].get<std::string>());
    // Entries of this type carry an array of jobs as their data, while the others carry one object
    // with a number.
    if (entry["type"] == "print-order") {
      ASSERT_TRUE(entry["data"].is_array());
      for (const auto &job : entry["data"]) {
        EXPECT_TRUE(job["department"]["id"].is_number_integer());
        EXPECT_TRUE(job["order"]["user"]["firstName"].is_string());
        EXPECT_FALSE(job["items"].empty());
      }
    } else {
      EXPECT_TRUE(entry["data"]["num"].is_number_integer());
    }
  }
  // Comparing whole sets fails on a missing type as well as on an unexpected one.
  EXPECT_EQ(types, (std::set<std::string>{"open-order", "print-order", "precheck", "close-order"}));
}

TEST_F(ReportsTest, ShiftsCarryWhatTheyEarnedAndTheirExpenses) {
  const json shifts = s.list(Service::Order, "shift", {{"from", from}, {"to", to}});
  ASSERT_FALSE(shifts.empty());
  // The waste total as the shifts report it, set against the single waste records below.
  double wasted = 0;
  for (const auto &shift : shifts) {
    EXPECT_TRUE(shift["closed_at"].is_string());
    const json &earned = shift["earned"];
    for (const char *part : {"open", "closed"})
      for (const char *figure : {"sum", "terminal"})
        EXPECT_TRUE(earned[part][figure].is_number());
    EXPECT_LE(earned["closed"]["terminal"].get<double>(), earned["closed"]["sum"].get<double>() + 0.01);
    wasted += earned["wasted"].get<double>();
  }
  double listed = 0;
  // The waste list is asked for one branch at a time, because a request without filial_id is
  // refused. The branches' amounts are then added up to match the total over all shifts.
  for (const auto &b : s.list(Service::Auth, "branch"))
    for (const auto &w : s.list(Service::Order, "waste",
                                {{"filial_id", std::to_string(b["id"].get<int64_t>())}, {"start_date", from}, {"end_date", to}}))
      listed += w["amount"].get<double>();
  EXPECT_NEAR(listed, wasted, 0.01);
  // Only the shape is checked in these two, so an empty array passes.
  EXPECT_TRUE(s.list(Service::Order, "shift/calculate-income").is_array());
  EXPECT_TRUE(s.list(Service::Order, "orders", {{"is_closed", "0"}, {"with_items", "1"}}).is_array());
}

TEST_F(ReportsTest, PeriodsAreRequiredAndReadable) {
  EXPECT_EQ(s.get(Service::Order, "report/order", {{"end", to}}).status, 422);
  EXPECT_EQ(s.get(Service::Order, "log", {{"from", "yesterday"}, {"to", to}}).status, 422);
  // The period is complete here; what is missing is the branch.
  EXPECT_EQ(s.get(Service::Order, "waste", {{"start_date", from}, {"end_date", to}}).status, 422);
}
