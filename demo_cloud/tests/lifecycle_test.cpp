// The data folder across restarts, the large catalog, the simulator and the ways the process ends.
#include "session.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <ctime>
#include <fstream>
#include <set>
#include <thread>

using nlohmann::json;

namespace {

std::map<std::string, std::string> readIni(const std::filesystem::path &file) {
  std::map<std::string, std::string> out;
  std::ifstream in(file);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[')
      section = line.substr(1, line.find(']') - 1);
    else if (auto eq = line.find('='); eq != std::string::npos)
      out[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
  }
  return out;
}

std::string localTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::string readFile(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(LifecycleTest, DataSurvivesARestartAndResetBringsBackTheDemoData) {
  const auto dir = DemoCloudProcess::makeTempDir();
  std::string token, ca;
  {
    DemoCloudProcess first({"--no-simulator", "--company", "store"}, dir);
    Session s(first, "demo-store");
    ASSERT_TRUE(s.signIn("owner", "owner123").ok());
    ASSERT_TRUE(s.call(Service::Warehouse, "POST", "measurements", json{{"name_uz", "quti"}, {"name_ru", "коробка"}, {"name_en", "box"}}).ok());
    token = readIni(first.addresses()["settings"].get<std::string>()).at("services/productdb_token");
    ca = readFile(first.caFile());
    EXPECT_EQ(readIni(first.addresses()["settings"].get<std::string>()).at("installation/domain"), "demo-store");
  }
  auto units = [](DemoCloudProcess &cloud) {
    Session s(cloud, "demo-store");
    EXPECT_TRUE(s.signIn("owner", "owner123").ok());
    std::set<std::string> names;
    for (const auto &m : s.list(Service::Warehouse, "measurements"))
      names.insert(m["name_en"].get<std::string>());
    return names;
  };
  {
    DemoCloudProcess again({"--no-simulator"}, dir);
    EXPECT_TRUE(units(again).count("box"));
    EXPECT_EQ(readIni(again.addresses()["settings"].get<std::string>()).at("services/productdb_token"), token);
    EXPECT_EQ(readFile(again.caFile()), ca) << "the program keeps trusting the same authority";
  }
  {
    DemoCloudProcess reset({"--no-simulator", "--reset"}, dir);
    EXPECT_FALSE(units(reset).count("box"));
  }
  std::filesystem::remove_all(dir);
}

TEST(LifecycleTest, LargeCatalogIsAddedOnce) {
  const auto dir = DemoCloudProcess::makeTempDir();
  size_t before = 0;
  {
    DemoCloudProcess plain({"--no-simulator"}, dir);
    Session s(plain, "demo-store");
    ASSERT_TRUE(s.signIn("manager", "manager123").ok());
    before = s.list(Service::Warehouse, "products?type=2").size();
  }
  for (int run = 0; run < 2; ++run) {
    DemoCloudProcess large({"--no-simulator", "--company", "store", "--large-catalog", "1500"}, dir);
    Session s(large, "demo-store");
    ASSERT_TRUE(s.signIn("manager", "manager123").ok());
    const json products = s.list(Service::Warehouse, "products?type=2");
    EXPECT_EQ(products.size(), before + 1500) << "run " << run;
    EXPECT_EQ(products.back()["barcode"].get<std::string>().size(), 13u);
  }
  std::filesystem::remove_all(dir);
}

TEST(LifecycleTest, TheSimulatorMovesTheOrderService) {
  DemoCloudProcess live({"--simulator-interval-ms", "20"});
  Session s(live, "demo-cafe");
  ASSERT_TRUE(s.signIn("owner", "owner123").ok());
  const Query lastHours{{"from", localTime(std::time(nullptr) - 7200)}, {"to", localTime(std::time(nullptr) + 7200)}};
  std::set<std::string> seen;
  bool openShift = false, openOrder = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
  while (std::chrono::steady_clock::now() < deadline && !(seen.size() == 4 && openShift && openOrder)) {
    for (const auto &entry : s.list(Service::Order, "log", lastHours))
      seen.insert(entry["type"].get<std::string>());
    openShift = openShift || !s.list(Service::Order, "shift/calculate-income").empty();
    openOrder = openOrder || !s.list(Service::Order, "orders", {{"is_closed", "0"}, {"with_items", "1"}}).empty();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"open-order", "print-order", "precheck", "close-order"}));
  EXPECT_TRUE(openShift);
  EXPECT_TRUE(openOrder);
}

TEST(LifecycleTest, TheProcessEndsCleanlyOnSignalAndWhenItsInputCloses) {
  DemoCloudProcess bySignal;
  const int signalled = bySignal.stop();
  EXPECT_TRUE(WIFEXITED(signalled) && WEXITSTATUS(signalled) == 0) << signalled;
  DemoCloudProcess byInput;
  const int closed = byInput.closeInputAndWait();
  EXPECT_TRUE(WIFEXITED(closed) && WEXITSTATUS(closed) == 0) << closed;
}
