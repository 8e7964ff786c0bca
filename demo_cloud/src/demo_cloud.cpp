/*
 * Brings up the whole demo cloud in one process and takes it down again. start() prepares the data
 * directory and TLS files, binds all listeners, then seeds the database, installs the routes,
 * writes the settings file and only then starts the serving threads and the simulator. Binding
 * comes early because the seed and the settings contain URLs, whose ports may be known only after
 * the bind. stop() runs the other way, ending the simulator before the listeners, and the
 * destructor calls it too.
 */
#include "demo_cloud.h"

#include "connection_pool.h"
#include "database.h"
#include "demo_seed.h"
#include "device_agent.h"
#include "installation_settings.h"
#include "media_store.h"
#include "pos_simulator.h"
#include "time_text.h"
#include "today_scenario.h"
#include "product_database.h"
#include "router.h"
#include "routes.h"
#include "service_context.h"
#include "session_store.h"
#include "sign_in_guard.h"
#include "tls_material.h"
#include "update_publication.h"

#include <httplib.h>
#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace demo {

namespace {
constexpr size_t kBodyLimit = 10 * 1024 * 1024;
constexpr size_t kAgentBodyLimit = 2 * 1024 * 1024;
} // namespace

// The port is the one really bound, which differs from the option when that was 0. The thread
// stays empty until start() has everything in place.
struct DemoCloud::Listener {
  std::string name;
  bool tls = false;
  int port = 0;
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
};

DemoCloud::DemoCloud(CliOptions options) : options_(std::move(options)) {}

DemoCloud::~DemoCloud() { stop(); }

void DemoCloud::prepareDataDir() {
  std::filesystem::create_directories(options_.dataDir);
  ::chmod(options_.dataDir.c_str(), 0700);
  if (options_.reset) {
    // The -wal and -shm files go with the database, since a leftover log does not belong to a
    // fresh file. Names that do not exist are no error. The token, TLS files and updates survive a
    // reset.
    for (const char *name : {"demo.sqlite", "demo.sqlite-wal", "demo.sqlite-shm"})
      std::filesystem::remove(options_.dataDir / name);
    std::filesystem::remove_all(options_.dataDir / "media");
  }
}

// Keeps one token across starts, so settings handed out earlier stay valid. It is 32 random bytes
// written as 64 hex digits, and a stored line of any other length is replaced by a new token.
std::string DemoCloud::productDbToken() {
  const auto file = options_.dataDir / "productdb_token";
  std::string token;
  if (std::ifstream in(file); in)
    std::getline(in, token);
  if (token.size() == 64)
    return token;
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  char hex[65];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  token = hex;
  // Written beside the target, narrowed to the owner and then renamed over it, so the final name
  // never shows a file still being written or one with wider permissions.
  const auto temp = file.string() + ".tmp";
  {
    std::ofstream out(temp);
    out << token << '\n';
  }
  ::chmod(temp.c_str(), 0600);
  std::filesystem::rename(temp, file);
  return token;
}

// Reserves the port but serves nothing yet; certFile_ and keyFile_ must be set before a TLS
// listener is bound.
DemoCloud::Listener &DemoCloud::bind(const std::string &name, int port, bool tls) {
  auto l = std::make_unique<Listener>();
  l->name = name;
  l->tls = tls;
  if (tls)
    l->server = std::make_unique<httplib::SSLServer>(certFile_.c_str(), keyFile_.c_str());
  else
    l->server = std::make_unique<httplib::Server>();
  if (!l->server->is_valid())
    throw std::runtime_error("cannot set up the " + name + " listener (TLS material?)");
  const size_t threads = static_cast<size_t>(options_.threadsPerService);
  // The cap is eight times the base but at least 256: 16 threads give 128, raised to 256, while 64
  // give 512. httplib takes ownership of the queue returned here.
  l->server->new_task_queue = [threads] { return new ConnectionPool(threads, std::max<size_t>(threads * 8, 256)); };
  Router::guardBodies(*l->server);
  l->server->set_read_timeout(15);
  l->server->set_write_timeout(15);
  // A connection may carry up to 1000 requests, and holds its worker thread meanwhile.
  l->server->set_keep_alive_max_count(1000);
  // Small answers go out at once instead of waiting for the peer's delayed acknowledgement.
  l->server->set_tcp_nodelay(true);
  l->server->set_payload_max_length(tls ? kBodyLimit : kAgentBodyLimit);
  // Binding is limited to the loopback address. Port 0 lets the system choose and yields the
  // number chosen; a failure on either path ends up as a port of 0 or less, caught below.
  if (port == 0)
    l->port = l->server->bind_to_any_port("127.0.0.1");
  else
    l->port = l->server->bind_to_port("127.0.0.1", port) ? port : -1;
  if (l->port <= 0)
    throw std::runtime_error("cannot listen for the " + name + " service on 127.0.0.1:" + std::to_string(port));
  // The list holds pointers, so the returned reference stays valid while further listeners are
  // added, until stop() clears the list.
  listeners_.push_back(std::move(l));
  return *listeners_.back();
}

std::string DemoCloud::url(const Listener &l) const {
  return std::string(l.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(l.port);
}

nlohmann::json DemoCloud::start() {
  // Comes before anything that draws random bytes, such as productDbToken(). A result of 1 only
  // means that libsodium was already started.
  if (sodium_init() < 0)
    throw std::runtime_error("libsodium cannot start");
  prepareDataDir();
  const TlsMaterial tls = TlsMaterial::ensure(options_.dataDir / "tls");
  caFile_ = tls.caCertificate;
  certFile_ = tls.serverCertificate;
  keyFile_ = tls.serverKey;

  // All ports are taken before the database is touched, so a port in use ends the start without
  // changing the data, unless a reset was asked for.
  Listener &warehouse = bind("warehouse", options_.warehousePort, true);
  Listener &order = bind("order", options_.orderPort, true);
  Listener &auth = bind("auth", options_.authPort, true);
  Listener &crm = bind("crm", options_.crmPort, true);
  Listener &queue = bind("queue", options_.queuePort, true);
  Listener &agent = bind("agent", options_.agentPort, false);
  Listener &productdb = bind("productdb", options_.productdbPort, true);
  Listener &updates = bind("updates", options_.updatesPort, true);

  db_ = std::make_unique<Database>(options_.dataDir / "demo.sqlite");
  DemoSeed::seedIfEmpty(*db_, url(warehouse));
  if (options_.largeCatalog > 0)
    DemoSeed::addLargeCatalog(*db_, options_.company == "cafe" ? "demo-cafe" : "demo-store", options_.largeCatalog);
  if (options_.scenario == "today")
    TodayScenario::write(*db_, url(warehouse), TimeText::now());
  sessions_ = std::make_unique<SessionStore>(*db_, options_.tokenTtlSeconds);
  media_ = std::make_unique<MediaStore>(options_.dataDir / "media");
  signIns_ = std::make_unique<SignInGuard>();
  // Holds references to the stores made just above, so they must exist first and outlive it.
  services_ = std::make_unique<ServiceContext>(ServiceContext{*db_, *sessions_, *media_, *signIns_, url(warehouse)});

  // Gives a listener its own router, applies each registration function to it in the order given,
  // and installs the result. The router is kept in routers_ so that it lives as long as the server
  // using it. The flag tells the router whether paths carry the company domain; only warehouse and
  // order set it.
  auto route = [&](Listener &l, bool domainInPath, auto... registrations) {
    auto router = std::make_unique<Router>(*db_, *sessions_, domainInPath);
    (registrations(*router, *services_), ...);
    router->install(*l.server);
    routers_.push_back(std::move(router));
  };
  media_->install(*warehouse.server);
  route(warehouse, true, registerCatalogRoutes, registerInvoiceRoutes, registerStorageRoutes,
        registerInventoryRoutes);
  route(order, true, registerFrontRoutes, registerReportRoutes);
  route(auth, false, registerAuthRoutes);
  route(crm, false, registerCrmRoutes);
  route(queue, false, registerQueueRoutes);
  agent_ = std::make_unique<DeviceAgent>();
  agent_->install(*agent.server);
  const std::string token = productDbToken();
  productDb_ = std::make_unique<ProductDatabase>(token, url(productdb));
  productDb_->install(*productdb.server);
  updates_ = std::make_unique<UpdatePublication>(options_.dataDir / "updates");
  updates_->install(*updates.server);

  const auto settingsFile = options_.settingsOut.value_or(options_.dataDir / "zentrova.ini");
  // The values go in by position and nearly all are strings, so a swapped pair could pass the
  // compiler unnoticed.
  InstallationSettings settings{url(warehouse),
                                url(order),
                                url(auth),
                                url(crm),
                                url(queue),
                                url(agent),
                                url(productdb),
                                token,
                                url(updates) + UpdatePublication::manifestPath,
                                url(updates) + UpdatePublication::installerPath,
                                url(updates) + UpdatePublication::supportPath,
                                std::filesystem::absolute(caFile_),
                                options_.company == "cafe" ? "demo-cafe" : "demo-store",
                                options_.company};
  settings.codeSigningCa = updates_->codeSigningAuthority();
  // The file is complete before any thread serves, so a client that gets an answer can already
  // read its settings.
  settings.write(settingsFile);

  for (auto &l : listeners_) {
    // The thread captures the server pointer itself, not the loop variable, which is gone after
    // the iteration.
    httplib::Server *server = l->server.get();
    l->thread = std::thread([server] { server->listen_after_bind(); });
  }
  if (options_.simulator) {
    // Started last, when the database is seeded and the warehouse listener has its thread.
    simulator_ = std::make_unique<PosSimulator>(*db_, url(warehouse),
                                                std::chrono::milliseconds(options_.simulatorIntervalMs));
    simulator_->start();
  }
  // The answer maps each listener name to its URL and adds the absolute paths of the CA
  // certificate and the settings file.
  nlohmann::json line = nlohmann::json::object();
  for (const auto &l : listeners_)
    line[l->name] = url(*l);
  line["ca_certificates"] = std::filesystem::absolute(caFile_).string();
  line["settings"] = std::filesystem::absolute(settingsFile).string();
  return line;
}

void DemoCloud::stop() {
  if (simulator_)
    simulator_->stop();
  for (auto &l : listeners_) {
    // A listener thread may not have entered its accept loop yet; stop() is safe either way.
    l->server->stop();
    // A start() that threw halfway leaves listeners without a thread, which must not be joined.
    if (l->thread.joinable())
      l->thread.join();
  }
  // Servers go before the routers installed on them. With the list empty, a second call, as from
  // the destructor, finds no listeners left to stop.
  listeners_.clear();
  routers_.clear();
}

} // namespace demo
