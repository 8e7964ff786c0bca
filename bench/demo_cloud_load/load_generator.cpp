// Bounded load on a running demo cloud, on loopback only: N clients for a fixed time, each request a
// list or a write, then a check that no write was lost. First a floor run against a static page of
// the same server (TLS and HTTP without the database) for the ratio.
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <map>
#include <random>
#include <set>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
  std::string addressesFile;
  int clients = 50;
  int seconds = 20;
  int floorSeconds = 5;
  // Ends a client's loop even when time is left, so a very fast server cannot make the latency
  // lists grow without bound.
  int maxRequestsPerClient = 20000;
};

// Each client thread fills one of its own and merges it once at its end, so counting a request
// takes no lock.
struct Stats {
  std::map<std::string, long> reasons; // what the failed requests got
  std::vector<double> latenciesMs;
  long ok = 0, failed = 0, lists = 0, writes = 0, reconnects = 0;
  void merge(const Stats &o) {
    latenciesMs.insert(latenciesMs.end(), o.latenciesMs.begin(), o.latenciesMs.end());
    ok += o.ok;
    failed += o.failed;
    lists += o.lists;
    writes += o.writes;
    reconnects += o.reconnects;
    // A reason not met before starts at zero in the map, so both sides may hold different reasons.
    for (const auto &[k, v] : o.reasons)
      reasons[k] += v;
  }
};

std::unique_ptr<httplib::Client> client(const std::string &url, const std::string &ca) {
  // The prefix must stand at the very start, and its colon demands a port right after the address.
  // Anything else throws before a client exists.
  if (url.rfind("https://127.0.0.1:", 0) != 0)
    throw std::runtime_error("the load test runs on loopback only: " + url);
  auto c = std::make_unique<httplib::Client>(url);
  c->set_ca_cert_path(ca.c_str());
  c->enable_server_certificate_verification(true);
  c->set_read_timeout(30);
  c->set_keep_alive(true);
  // Small requests leave at once instead of waiting to be joined with later data, a wait that
  // would show up in the latencies.
  c->set_tcp_nodelay(true);
  return c;
}

// A GET of the setup and the final check, which must work: its data, or the end of the run.
json fetch(httplib::Client &c, const std::string &path, const httplib::Headers &headers) {
  auto r = c.Get(path.c_str(), headers);
  if (!r) // a kept-alive connection the server closed while the client was idle: once more, anew
    r = c.Get(path.c_str(), headers);
  if (!r || r->status != 200)
    throw std::runtime_error(path + ": " + (r ? std::to_string(r->status) : httplib::to_string(r.error())));
  // Copies the data out of the parsed answer, so it outlives the response. A body that is not JSON
  // throws here.
  return json::parse(r->body)["data"];
}

// Takes a copy because it sorts. The index is p times the size, rounded down and held to the last
// element: for 10, 20, 30, 40 and p 0.5 it is 2, which gives 30.
double percentile(std::vector<double> v, double p) {
  if (v.empty())
    return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The rate counts failed requests too and divides by the planned seconds, not by measured time.
void report(const char *name, const Stats &s, double seconds) {
  std::printf("%-6s requests %7ld  ok %7ld  failed %4ld  lists %7ld  writes %6ld  %8.1f req/s  "
              "p50 %6.1f ms  p95 %6.1f ms  p99 %6.1f ms\n",
              name, s.ok + s.failed, s.ok, s.failed, s.lists, s.writes, static_cast<double>(s.ok + s.failed) / seconds,
              percentile(s.latenciesMs, 0.50), percentile(s.latenciesMs, 0.95), percentile(s.latenciesMs, 0.99));
}

} // namespace

int main(int argc, char **argv) {
  // A connection the server has closed must fail the request, not end the generator.
  ::signal(SIGPIPE, SIG_IGN);
  Options o;
  // Options come as name and value pairs; a last name without a value is not read, and an unknown
  // name is skipped with its value. Numbers are clamped: 500 clients become 200, and text that is
  // no number reads as 0 and becomes 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--addresses")
      o.addressesFile = argv[i + 1];
    else if (a == "--clients")
      o.clients = std::clamp(std::atoi(argv[i + 1]), 1, 200);
    else if (a == "--seconds")
      o.seconds = std::clamp(std::atoi(argv[i + 1]), 1, 120);
  }
  json addresses;
  std::ifstream(o.addressesFile) >> addresses;
  const std::string ca = addresses["ca_certificates"];
  const std::string warehouse = addresses["warehouse"], auth = addresses["auth"], crm = addresses["crm"],
                    updates = addresses["updates"];

  auto signIn = client(auth, ca)->Post("/api/v1/auth/login?domain=demo-cafe&lang=all",
                                       json{{"username", "manager"}, {"password", "manager123"}, {"domain", "demo-cafe"}}.dump(),
                                       "application/json");
  if (!signIn || signIn->status != 200) {
    std::cerr << "sign-in failed\n";
    return 1;
  }
  const std::string token = json::parse(signIn->body)["data"]["token"];
  const httplib::Headers headers{{"Authorization", "bearer " + token}, {"accept", "application/json"}};
  const std::string base = "/demo-cafe/api/v1/";
  const std::string q = "domain=demo-cafe&lang=all";

  auto wc = client(warehouse, ca);
  // These lists are const because the client threads read them together without a lock; on a const
  // json, indexing cannot insert a missing key.
  const json products = fetch(*wc, base + "products?type=2&" + q, headers);
  const json storages = fetch(*wc, base + "storages?" + q, headers);
  const int64_t provider = fetch(*wc, base + "providers?" + q, headers)[0]["id"];
  const int64_t product = products[0]["id"];
  // The stock before any write. Every invoice of the mix is for this one product, so the final
  // check can compare a single figure.
  const double stockBefore = products[0]["storage"]["amount"];

  // Floor: the same clients against a static page of the same server.
  Stats floor;
  {
    std::mutex m;
    std::vector<std::thread> threads;
    // One deadline for all clients, set before the first thread starts. A request begun just
    // before it still runs to its end and is counted.
    const auto end = Clock::now() + std::chrono::seconds(o.floorSeconds);
    for (int c = 0; c < o.clients; ++c)
      threads.emplace_back([&] {
        Stats mine;
        auto cl = client(updates, ca);
        for (int n = 0; n < o.maxRequestsPerClient && Clock::now() < end; ++n) {
          const auto t0 = Clock::now();
          auto r = cl->Get("/support");
          mine.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
          (r && r->status == 200 ? mine.ok : mine.failed)++;
          mine.lists++;
        }
        std::lock_guard lock(m);
        floor.merge(mine);
      });
    // The threads hold references to locals of this block, and the totals are read later without
    // the lock, so all must have ended here.
    for (auto &t : threads)
      t.join();
  }

  // The mix: lists of the warehouse and CRM, and writes: provider invoices accepted into stock,
  // new clients, stock levels.
  Stats mix;
  // Guards the totals and the two id lists, which clients touch only when they finish. The
  // accepted count is atomic because it changes during the run.
  std::mutex m;
  std::vector<int64_t> invoices, clients;
  std::atomic<long> accepted{0};
  {
    std::vector<std::thread> threads;
    const auto end = Clock::now() + std::chrono::seconds(o.seconds);
    for (int c = 0; c < o.clients; ++c)
      threads.emplace_back([&, c] {
        Stats mine;
        std::vector<int64_t> myInvoices, myClients;
        auto w = client(warehouse, ca);
        auto crmClient = client(crm, ca);
        // Seeded with the client's number, so clients differ from each other but each draws the
        // same sequence of picks in every run.
        std::mt19937 random(static_cast<unsigned>(c));
        for (int n = 0; n < o.maxRequestsPerClient && Clock::now() < end; ++n) {
          // One draw decides the kind of request: 0 to 59 a list, 60 to 79 an invoice, 80 to 89 a
          // new client, 90 to 99 a stock level.
          const int pick = std::uniform_int_distribution<int>(0, 99)(random);
          const auto t0 = Clock::now();
          bool ok = false;
          std::string reason;
          // A kept-alive connection the server closed after its idle time fails while the request is
          // written, before the server saw it: the client sends it once more on a new connection,
          // as browsers and Qt do. Such reconnections are counted, not hidden.
          auto sent = [&](auto request) {
            auto r = request();
            // Only a failed write is repeated. After a failed read the server may already have
            // done the work, and a second try could create an invoice twice.
            if (!r && r.error() == httplib::Error::Write) {
              ++mine.reconnects;
              r = request();
            }
            return r;
          };
          // Keeps the reason of the latest answer, which is counted only if the whole step ends as
          // failed.
          auto note = [&](const httplib::Result &r) {
            reason = r ? "status " + std::to_string(r->status) : httplib::to_string(r.error());
            return r && r->status == 200;
          };
          if (pick < 60) {
            // The 60 picks fall evenly on the five lists, 12 each: pick 7 gives index 2, the
            // departments.
            static const char *lists[] = {"products?type=2&", "storages?", "departments?", "invoices?", "providers?"};
            auto r = sent([&] { return w->Get((base + lists[pick % 5] + q).c_str(), headers); });
            ok = note(r);
            mine.lists++;
          } else if (pick < 80) {
            auto r = sent([&] {
              return w->Post(("/demo-cafe/api/v2/invoices/products?" + q).c_str(), headers,
                             json{{"total_sum", 100}, {"provider_id", provider},
                                  {"products", {{{"product_id", product}, {"price", 100}, {"amount", 1}, {"type", nullptr}}}}}
                                 .dump(),
                             "application/json");
            });
            if (note(r)) {
              const int64_t id = json::parse(r->body)["data"]["id"];
              // Noted before the invoice is accepted: it exists from here on and must be listed at
              // the end even if accepting it fails.
              myInvoices.push_back(id);
              auto a = sent([&] {
                return w->Put(("/demo-cafe/api/v2/invoices/accept?accept=1&invoice_id=" + std::to_string(id) + "&" + q).c_str(),
                              headers, "", "application/json");
              });
              ok = note(a);
              // Each accepted invoice brings in an amount of 1, so this count is also the expected
              // rise in stock.
              if (ok)
                ++accepted;
            }
            // Creating and accepting count as one write, and one latency covers both.
            mine.writes++;
          } else if (pick < 90) {
            auto r = sent([&] {
              return crmClient->Post(("/api/v1/client?" + q).c_str(), headers,
                                     json{{"first_name", "Load"}, {"last_name", std::to_string(c)}, {"phone", "998900000000"},
                                          {"passport_series", "AA1234567"}, {"email", nullptr}, {"domain", "demo-cafe"}}
                                         .dump(),
                                     "application/json");
            });
            ok = note(r);
            if (ok)
              myClients.push_back(json::parse(r->body)["data"]["id"]);
            mine.writes++;
          } else {
            // The pick also chooses the storage and is the amount sent: with 4 storages, pick 93
            // sets the second one to 93.
            const json &row = storages[static_cast<size_t>(pick) % storages.size()];
            auto r = sent([&] {
              return w->Put((base + "storages/default-amount?" + q).c_str(), headers,
                            json{{"data", {{{"storage_id", row["id"]}, {"amount", pick}}}}}.dump(), "application/json");
            });
            ok = note(r);
            mine.writes++;
          }
          // Covers the whole step, with any repeat on a new connection and the parsing of the
          // answer. Failed steps are timed as well.
          mine.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
          (ok ? mine.ok : mine.failed)++;
          if (!ok)
            mine.reasons[reason]++;
        }
        std::lock_guard lock(m);
        mix.merge(mine);
        invoices.insert(invoices.end(), myInvoices.begin(), myInvoices.end());
        clients.insert(clients.end(), myClients.begin(), myClients.end());
      });
    for (auto &t : threads)
      t.join();
  }

  // Nothing written may be missing.
  std::set<int64_t> listedInvoices, listedClients;
  for (const auto &i : fetch(*wc, base + "invoices?" + q, headers))
    listedInvoices.insert(i["id"].get<int64_t>());
  auto cc = client(crm, ca);
  for (const auto &i : fetch(*cc, "/api/v1/client/list?" + q, headers))
    listedClients.insert(i["id"].get<int64_t>());
  // Counts the ids the server confirmed that its own list does not show.
  long lost = 0;
  for (int64_t id : invoices)
    lost += listedInvoices.count(id) == 0;
  for (int64_t id : clients)
    lost += listedClients.count(id) == 0;
  const double stockAfter = fetch(*wc, base + "products/" + std::to_string(product) + "?" + q, headers)["storage"]["amount"];

  std::printf("clients %d, floor %d s, mix %d s, loopback %s\n", o.clients, o.floorSeconds, o.seconds, warehouse.c_str());
  report("floor", floor, o.floorSeconds);
  report("mix", mix, o.seconds);
  std::printf("  requests sent again on a new connection after the server closed an idle one: %ld\n", mix.reconnects);
  for (const auto &[reason, count] : mix.reasons)
    std::printf("  failed with %s: %ld\n", reason.c_str(), count);
  // For example, 6000 steps in 20 s against 10000 page loads in 5 s are 300 and 2000 a second, a
  // ratio of 0.150.
  std::printf("mix throughput / floor throughput: %.3f\n",
              (static_cast<double>(mix.ok + mix.failed) / o.seconds) /
                  (static_cast<double>(floor.ok + floor.failed) / o.floorSeconds));
  std::printf("invoices written %zu, clients written %zu, lost %ld; stock %.0f -> %.0f (accepted %ld, expected +%ld)\n",
              invoices.size(), clients.size(), lost, stockBefore, stockAfter, accepted.load(), accepted.load());
  // Passing needs every id listed, no failed request in either run, and a stock that rose by
  // exactly the accepted count: 500 with 120 accepted must end at 620. The small tolerance is
  // there because the amounts are floating point.
  const bool sound = lost == 0 && mix.failed == 0 && floor.failed == 0 &&
                     std::abs(stockAfter - stockBefore - static_cast<double>(accepted.load())) < 1e-6;
  std::printf("%s\n", sound ? "RESULT: no write lost, no failure" : "RESULT: FAULT");
  return sound ? 0 : 1;
}
