// Writes that arrive at once are neither lost nor mixed up: every invoice is kept and every accepted
// amount reaches the stock. (The long load test lives in bench/demo_cloud_load.)
#include "session.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

using nlohmann::json;

// Six writers create and accept invoices while a reader keeps asking for the stock; afterwards the
// invoice ids and the flour amount must add up.
TEST(ConcurrencyTest, ParallelInvoicesAndAcceptancesLoseNothing) {
  DemoCloudProcess cloud;
  Session manager(cloud, "demo-cafe");
  ASSERT_TRUE(manager.signIn("manager", "manager123").ok());
  // Gives JSON null when there is no flour, which the assertion below catches.
  const json flour = [&] {
    for (const auto &p : manager.list(Service::Warehouse, "products?type=2"))
      if (p["name_en"] == "Flour")
        return p;
    return json();
  }();
  ASSERT_TRUE(flour.is_object());
  const int64_t provider = manager.list(Service::Warehouse, "providers").at(0)["id"];
  const double before = flour["storage"]["amount"].get<double>();

  constexpr int kWriters = 6, kEach = 8;
  // One list per writer, made before the threads start, so each thread appends to its own and no
  // lock is needed.
  std::vector<std::vector<int64_t>> created(kWriters);
  std::atomic<int> failures{0};
  std::atomic<bool> writing{true};
  std::vector<std::thread> threads;
  for (int w = 0; w < kWriters; ++w)
    threads.emplace_back([&, w] {
      Session s(cloud, "demo-cafe");
      // The writers share the manager's token, so requests under one token overlap as well.
      s.setToken(manager.token());
      for (int i = 0; i < kEach; ++i) {
        const Reply r = s.call(Service::WarehouseV2, "POST", "invoices/products",
                               json{{"total_sum", 100}, {"provider_id", provider},
                                    {"products", {{{"product_id", flour["id"]}, {"price", 100}, {"amount", 1}, {"type", nullptr}}}}});
        if (!r.ok()) {
          // A failed creation leaves no id to accept, so it counts once and the writer moves on.
          ++failures;
          continue;
        }
        const int64_t id = r.data()["id"];
        created[w].push_back(id);
        if (!s.call(Service::WarehouseV2, "PUT", "invoices/accept?accept=1&invoice_id=" + std::to_string(id)).ok())
          ++failures;
      }
    });
  std::thread reader([&] {
    Session s(cloud, "demo-cafe");
    s.setToken(manager.token());
    while (writing)
      if (!s.get(Service::Warehouse, "storages").ok())
        ++failures;
  });
  for (auto &t : threads)
    t.join();
  // Cleared after the writers are joined, so the reader covers their whole run, and before its own
  // join, which would otherwise not return.
  writing = false;
  reader.join();

  EXPECT_EQ(failures, 0);
  std::set<int64_t> ids;
  for (const auto &list : created)
    ids.insert(list.begin(), list.end());
  // The set merges equal ids, so 6 * 8 = 48 entries mean that no id was given out twice.
  EXPECT_EQ(ids.size(), static_cast<size_t>(kWriters * kEach));
  const json now = manager.get(Service::Warehouse, "products/" + std::to_string(flour["id"].get<int64_t>())).data();
  // Each acceptance adds 1, so the stock must have grown by 48; a lost update would leave it
  // lower.
  EXPECT_DOUBLE_EQ(now["storage"]["amount"].get<double>(), before + kWriters * kEach);
  std::set<int64_t> listed;
  for (const auto &invoice : manager.list(Service::Warehouse, "invoices"))
    listed.insert(invoice["id"].get<int64_t>());
  for (int64_t id : ids)
    EXPECT_TRUE(listed.count(id)) << id;
}

// Connections that never send a request (nor finish a TLS handshake) must not hold every worker:
// a real request is answered while all of them are still open.
TEST(ConcurrencyTest, IdleConnectionsLeaveTheServiceAnswering) {
  // Eight idle connections against four threads, so they would occupy all the workers if each one
  // held a thread.
  DemoCloudProcess cloud({"--no-simulator", "--threads", "4"});
  const std::string url = cloud.url("auth");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port follows the last colon of the URL and goes into the address in network byte order.
  address.sin_port = htons(static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))));
  ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  std::vector<int> idle;
  for (int i = 0; i < 8; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    idle.push_back(fd);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the server has taken them all

  ApiClient client(url, cloud.caFile());
  const Reply r = client.send("GET", "/api/v1/role", {}, "", "", {});
  // There is no token, so 401 is the expected answer; it shows that the request was handled.
  EXPECT_EQ(r.status, 401) << r.raw;
  int stillOpen = 0;
  for (const int fd : idle) {
    pollfd p{fd, POLLIN, 0};
    char byte;
    // Closed means readable with nothing to read: recv gives 0 after an orderly close and a
    // negative value after a reset. Peeking with no waiting keeps the check from blocking on a
    // connection that is still open.
    const bool closed = ::poll(&p, 1, 0) == 1 && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    stillOpen += closed ? 0 : 1;
    ::close(fd);
  }
  EXPECT_EQ(stillOpen, 8) << "the answer came only after the server dropped idle connections";
}
