// The device agent, the product database, the update publication, the settings file and the simulator.
#include "session.h"
#include "shared_cloud.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <thread>
#include <set>

using nlohmann::json;

// Drives a demo cloud over HTTP and checks what its agent, product lookup, update files and
// simulator answer. Tests take addresses either from `cloud` or from the settings file it names,
// build an ApiClient or Session on them, and compare status codes and JSON. The agent keeps what
// it has accepted, so the test that reads devices back looks at its own scale address and the
// newest print job. The simulator test starts a separate process with its own timing.
class DevicesTest : public SharedCloud<DevicesTest> {
protected:
};

TEST_F(DevicesTest, TheAgentTakesOnlyJsonFromLoopbackNames) {
  ApiClient agent(cloud->url("agent"), "");
  // The job is valid in itself, so a refusal in the table below can only come from the content
  // type or the headers.
  const std::string job = json{{"id", 5}, {"name", "Soap"}, {"copy", 1}, {"path", "x.btw"}}.dump();
  const std::string port = cloud->url("agent").substr(cloud->url("agent").rfind(':'));
  struct Case {
    const char *what;
    std::string contentType;
    httplib::Headers headers;
    int status;
  };
  // The content type decides 415, while Origin or Host decides 403. Browsers can post forms and
  // plain text across sites without a preflight, and they send the Origin "null" for sandboxed
  // pages. A rebound name reaches the loopback address but still shows a foreign Host.
  const Case cases[] = {
      {"the program's request", "application/json", {}, 200},
      {"JSON with a charset", "application/json; charset=utf-8", {{"Origin", "http://localhost" + port}}, 200},
      {"a cross-site form", "application/x-www-form-urlencoded", {}, 415},
      {"a cross-site text", "text/plain", {}, 415},
      {"a page of another site", "application/json", {{"Origin", "https://evil.example"}}, 403},
      {"a sandboxed page", "application/json", {{"Origin", "null"}}, 403},
      {"a rebound name", "application/json", {{"Host", "evil.example" + port}}, 403},
  };
  for (const Case &c : cases) {
    const Reply r = agent.send("POST", "/api/v1/printer/print", {}, job, c.contentType, c.headers);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.raw;
  }
  // Reads carry no JSON body to check, so the Host rule has to hold for GET by itself.
  const Reply rebound = agent.send("GET", "/api/v1/devices", {}, "", "", {{"Host", "evil.example" + port}});
  EXPECT_EQ(rebound.status, 403) << rebound.raw.substr(0, 200);
}

TEST_F(DevicesTest, TheAgentKeepsWhatTheScalesAndThePrinterReceived) {
  ApiClient agent(cloud->url("agent"), "");
  // The ip is also the key under which the agent files settings and products, as the lookup in
  // "scales" at the end shows.
  const Query q{{"ip", "192.168.1.50"}, {"domain", "demo-cafe"}, {"lang", "all"}};
  const Reply status = agent.send("GET", "/api/v1/libra/status", q, "", "", {});
  ASSERT_TRUE(status.ok()) << status.raw;
  // A scale that does not answer is reported inside a 200 reply. The defaults `true` and "" make
  // the checks fail if the fields are absent. Text that is no address is refused with 422 instead.
  const Reply away = agent.send("GET", "/api/v1/libra/status", {{"ip", "10.0.0.1"}}, "", "", {});
  EXPECT_EQ(away.status, 200);
  EXPECT_EQ(away.body.value("success", true), false);
  EXPECT_FALSE(away.body.value("message", "").empty());
  EXPECT_EQ(agent.send("GET", "/api/v1/libra/status", {{"ip", "scale"}}, "", "", {}).status, 422);

  ASSERT_TRUE(agent.send("POST", "/api/v1/libra/setSettings", q,
                         json{{"labelTitle", "Fresh"}, {"reclameString", "Best prices"}, {"shopName", "Demo"}}.dump(),
                         "application/json", {}).ok());
  const json products = json::array({{{"id", 1}, {"price", 12000.0}, {"name", "Apples"}, {"groupCode", 21}, {"goodType", 0}},
                                     {{"id", 2}, {"price", 5000.0}, {"name", "Soap"}, {"groupCode", 20}, {"goodType", 1}}});
  ASSERT_TRUE(agent.send("POST", "/api/v1/libra/uploadProducts", q, products.dump(), "application/json", {}).ok());
  // Only the second row is spoiled, from group 20 to 7, and the whole upload is refused. The later
  // comparison with `products` also proves that the refused list did not replace the accepted one.
  json bad = products;
  bad[1]["groupCode"] = 7;
  EXPECT_EQ(agent.send("POST", "/api/v1/libra/uploadProducts", q, bad.dump(), "application/json", {}).status, 422);
  ASSERT_TRUE(agent.send("POST", "/api/v1/printer/print", {},
                         json{{"id", 5}, {"name", "Soap"}, {"barcode", "4780000000017"}, {"price", 5000}, {"copy", 3},
                              {"path", "C:\\Labels\\Этикетка.btw"}}.dump(),
                         "application/json", {}).ok());
  // JSON that parses but holds a bad value gives 422; a body that does not parse gives 400.
  EXPECT_EQ(agent.send("POST", "/api/v1/printer/print", {},
                       json{{"id", 5}, {"name", "Soap"}, {"copy", 0}, {"path", "x.btw"}}.dump(), "application/json", {})
                .status,
            422);
  EXPECT_EQ(agent.send("POST", "/api/v1/printer/print", {}, "{oops", "application/json", {}).status, 400);

  const Reply seen = agent.send("GET", "/api/v1/devices", {}, "", "", {});
  ASSERT_TRUE(seen.ok());
  const json &scale = seen.data()["scales"]["192.168.1.50"];
  EXPECT_EQ(scale["settings"]["shopName"], "Demo");
  EXPECT_EQ(scale["products"], products);
  // The two refused requests came after the accepted job, so finding 3 copies in the last entry
  // shows that neither was recorded. The path also checks that backslashes and Cyrillic survive.
  EXPECT_EQ(seen.data()["print_jobs"].back()["path"], "C:\\Labels\\Этикетка.btw");
  EXPECT_EQ(seen.data()["print_jobs"].back()["copy"], 3);
}

TEST_F(DevicesTest, TheProductDatabaseAnswersKnownCodesForItsToken) {
  const auto ini = readIni(cloud->addresses()["settings"].get<std::string>());
  const std::string token = ini.at("services/productdb_token");
  ASSERT_EQ(token.size(), 64u);
  ApiClient db(ini.at("services/productdb"), cloud->caFile());
  // The scheme is in lower case here and capitalised in the 404 request below; both get past
  // authorization, so its case does not matter.
  const Reply known = db.send("GET", "/api/v2/product/4607000000007", {}, "", "", {{"Authorization", "bearer " + token}});
  ASSERT_EQ(known.status, 200) << known.raw;
  EXPECT_EQ(known.body["product"]["titles"]["ru"], "Молоко 3,2% 1 л");
  EXPECT_FALSE(known.body["product"]["titles"]["en"].get<std::string>().empty());
  const std::string image = known.body["product"]["images"][0]["url"];
  // The image address is absolute and starts with the service address. Cutting that prefix leaves
  // the path ApiClient needs. No token is sent, so pictures must be readable without one.
  const Reply picture = db.send("GET", image.substr(ini.at("services/productdb").size()), {}, "", "", {});
  EXPECT_EQ(picture.status, 200);
  // A PNG file begins with a non-text byte followed by these three letters, hence the offset of 1.
  EXPECT_EQ(picture.raw.substr(1, 3), "PNG");

  EXPECT_EQ(db.send("GET", "/api/v2/product/4600000000000", {}, "", "", {{"Authorization", "Bearer " + token}}).status, 404);
  // The code is a known one, so 401 here can only be about the token and not about the product.
  EXPECT_EQ(db.send("GET", "/api/v2/product/4607000000007", {}, "", "", {{"Authorization", "Bearer " + std::string(64, '0')}}).status, 401);
  EXPECT_EQ(db.send("GET", "/api/v2/product/4607000000007", {}, "", "", {}).status, 401);
}

TEST_F(DevicesTest, SettingsFilePointsAtEveryServiceAndTheUpdates) {
  const auto file = std::filesystem::path(cloud->addresses()["settings"].get<std::string>());
  const auto ini = readIni(file);
  // Each name serves both as the key in the file and as the argument of url(), so the two
  // spellings must stay the same.
  for (const char *service : {"warehouse", "order", "auth", "crm", "queue", "agent", "productdb"})
    EXPECT_EQ(ini.at(std::string("services/") + service), cloud->url(service)) << service;
  EXPECT_EQ(ini.at("services/ca_certificates"), cloud->caFile());
  EXPECT_EQ(ini.at("services/publisher"), "Zentrova");
  EXPECT_EQ(ini.at("installation/domain"), "demo-cafe");
  EXPECT_EQ(ini.at("installation/app_type"), "cafe");
  EXPECT_FALSE(ini.at("installation/app_role").empty());
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask keeps the group and other permission bits: 0600 leaves 0, while 0644 leaves 044 and
  // fails.
  EXPECT_EQ(st.st_mode & 077, 0u) << "it holds a token";

  ApiClient updates(cloud->url("updates"), cloud->caFile());
  // The file stores full addresses but ApiClient takes paths. This works only for addresses that
  // begin with the updates service's own.
  auto pathOf = [&](const std::string &url) { return url.substr(cloud->url("updates").size()); };
  const Reply manifest = updates.send("GET", pathOf(ini.at("services/update_manifest")), {}, "", "", {});
  ASSERT_EQ(manifest.status, 200);
  EXPECT_TRUE(manifest.body["version"].is_string());
  EXPECT_TRUE(manifest.body["changes"]["ru"].is_array());
  const Reply installer = updates.send("GET", pathOf(ini.at("services/update_installer")), {}, "", "", {});
  EXPECT_EQ(installer.status, 200);
  // Windows executables start with these two bytes.
  EXPECT_EQ(installer.raw.substr(0, 2), "MZ");
  EXPECT_EQ(updates.send("GET", pathOf(ini.at("services/support_chat")), {}, "", "", {}).status, 200);
}

TEST_F(DevicesTest, TheSimulatorMovesTheOrderService) {
  // A short interval lets a whole order cycle pass within the deadline. The process is declared
  // before the session, so it is destroyed after it.
  DemoCloudProcess live({"--simulator-interval-ms", "20"});
  Session s(live, "demo-cafe");
  ASSERT_TRUE(s.signIn("owner", "owner123").ok());
  const Query lastHours{{"from", localTime(std::time(nullptr) - 7200)}, {"to", localTime(std::time(nullptr) + 7200)}};
  std::set<std::string> seen;
  bool openShift = false, openOrder = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(45);
  // Results add up over the polls, because an order seen open now may be closed at the next look.
  // An unexpected fifth type would make the size 5, so the loop would run to the deadline and the
  // exact comparison below would fail.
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

// The program's copies field stops at 1000: the agent takes exactly that much and no more.
TEST_F(DevicesTest, TheAgentTakesUpTo1000LabelsAJob) {
  ApiClient agent(cloud->url("agent"), "");
  // Only the copies vary, so nothing else can explain the different answers.
  const auto job = [](int copies) {
    return json{{"id", 5}, {"name", "Soap"}, {"barcode", "4780000000017"}, {"copy", copies}, {"path", "x.btw"}}.dump();
  };
  EXPECT_TRUE(agent.send("POST", "/api/v1/printer/print", {}, job(1000), "application/json", {}).ok());
  EXPECT_EQ(agent.send("POST", "/api/v1/printer/print", {}, job(1001), "application/json", {}).status, 422);
}
