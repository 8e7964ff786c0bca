// The fixed "today" of the live views: every log entry type within the last two hours, open
// orders on tables, a refusal whose kitchen print failed.
#include "session.h"
#include "shared_cloud.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>

using nlohmann::json;

// The static arguments() here hides the one in SharedCloud, which looks it up through Self. It has
// to be public, because the base class has no access to protected members of the class derived
// from it.
class TodayTest : public SharedCloud<TodayTest> {
public:
  static std::vector<std::string> arguments() { return {"--no-simulator", "--scenario", "today"}; }

protected:
  void SetUp() override { ASSERT_TRUE(s.signIn("owner", "owner123").ok()); }
  Session s{*cloud, "demo-cafe"};
};

TEST_F(TodayTest, TheLastTwoHoursHoldEveryEntryTypeARefusalAndAFailedPrint) {
  // The period ends a minute ahead, so that an entry stamped at this very moment still falls
  // inside it.
  const json log = s.list(Service::Order, "log",
                          {{"from", localTime(std::time(nullptr) - 2 * 3600)}, {"to", localTime(std::time(nullptr) + 60)}});
  std::set<std::string> types;
  bool refusal = false, failed = false;
  for (const auto &entry : log) {
    types.insert(entry["type"].get<std::string>());
    if (entry["type"] == "print-order")
      for (const auto &job : entry["data"]) {
        // One job with an error time is enough, whichever entry it belongs to.
        failed = failed || !job["error_time"].is_null();
        for (const auto &item : job["items"])
          refusal = refusal || item["amount"].get<double>() < 0;
      }
  }
  EXPECT_EQ(types, (std::set<std::string>{"open-order", "close-order", "precheck", "print-order"}));
  EXPECT_TRUE(refusal);
  EXPECT_TRUE(failed);
}

TEST_F(TodayTest, OrdersAreOpenOnTablesOneWithAComment) {
  const json orders = s.list(Service::Order, "orders", {{"is_closed", "0"}, {"with_items", "1"}});
  ASSERT_GE(orders.size(), 2u);
  bool commented = false;
  for (const auto &o : orders) {
    EXPECT_GT(o["table_id"].get<int64_t>(), 0);
    // The type is checked first because reading a null comment as a string would throw. The
    // comment looked for is one that contains '<'.
    commented = commented || (o["comment"].is_string() && o["comment"].get<std::string>().find('<') != std::string::npos);
  }
  EXPECT_TRUE(commented);
}
