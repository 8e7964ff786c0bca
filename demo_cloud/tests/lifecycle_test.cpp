// The data folder across restarts and resets, the ways the process ends, and the large catalog.
#include "session.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <set>

using nlohmann::json;

// Three processes run in turn over one folder that the test makes and removes itself. Each block
// destroys its process before the next one starts, so no two of them hold the folder at once.
TEST(LifecycleTest, DataSurvivesRestartsAndResetBringsBackTheDemoData) {
  const auto dir = DemoCloudProcess::makeTempDir();
  std::string token, ca;
  // Opens a session of its own on each call, since every block talks to a different process.
  auto units = [](DemoCloudProcess &cloud) {
    Session s(cloud, "demo-store");
    EXPECT_TRUE(s.signIn("owner", "owner123").ok());
    std::set<std::string> names;
    for (const auto &m : s.list(Service::Warehouse, "measurements"))
      names.insert(m["name_en"].get<std::string>());
    return names;
  };
  {
    DemoCloudProcess first({"--no-simulator", "--company", "store"}, dir);
    Session s(first, "demo-store");
    ASSERT_TRUE(s.signIn("owner", "owner123").ok());
    ASSERT_TRUE(s.call(Service::Warehouse, "POST", "measurements", json{{"name_uz", "quti"}, {"name_ru", "коробка"}, {"name_en", "box"}}).ok());
    // Token and authority are read before the stop, to be compared with what the restarted process
    // reports.
    const auto ini = readIni(first.addresses()["settings"].get<std::string>());
    token = ini.at("services/productdb_token");
    ca = readFile(first.caFile());
    EXPECT_EQ(ini.at("installation/domain"), "demo-store");
    EXPECT_EQ(ini.at("installation/app_type"), "store");
    const int ended = first.stop();
    // WIFEXITED comes first because an exit code exists only for a process that ended by itself.
    // One that stop() had to kill fails here.
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "SIGTERM ends it cleanly: " << ended;
  }
  {
    // No data but the folder is handed over, so "box" can only come from what the first run
    // stored.
    DemoCloudProcess again({"--no-simulator"}, dir);
    EXPECT_TRUE(units(again).count("box"));
    EXPECT_EQ(readIni(again.addresses()["settings"].get<std::string>()).at("services/productdb_token"), token);
    EXPECT_EQ(readFile(again.caFile()), ca) << "the program keeps trusting the same authority";
    const int ended = again.closeInputAndWait();
    EXPECT_TRUE(WIFEXITED(ended) && WEXITSTATUS(ended) == 0) << "the end of its input ends it cleanly: " << ended;
  }
  {
    DemoCloudProcess reset({"--no-simulator", "--reset"}, dir);
    EXPECT_FALSE(units(reset).count("box"));
    // Without this check an empty catalog would pass for a reset.
    EXPECT_TRUE(units(reset).count("kg"));
  }
  std::filesystem::remove_all(dir);
}

TEST(LifecycleTest, LargeCatalogIsAddedOnce) {
  const auto dir = DemoCloudProcess::makeTempDir();
  // Both runs get the same folder and arguments. If the second added the goods again under new
  // barcodes, it would count 3000.
  for (int run = 0; run < 2; ++run) {
    DemoCloudProcess large({"--no-simulator", "--company", "store", "--large-catalog", "1500"}, dir);
    Session s(large, "demo-store");
    ASSERT_TRUE(s.signIn("manager", "manager123").ok());
    size_t generated = 0;
    // The type test guards the get, which throws on a null barcode; rfind at position 0 is a
    // prefix test.
    for (const auto &p : s.list(Service::Warehouse, "products?type=2"))
      if (p["barcode"].is_string() && p["barcode"].get<std::string>().rfind("29", 0) == 0) {
        ++generated;
        EXPECT_EQ(p["barcode"].get<std::string>().size(), 13u);
      }
    EXPECT_EQ(generated, 1500u) << "run " << run;
  }
  std::filesystem::remove_all(dir);
}
