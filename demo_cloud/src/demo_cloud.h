#pragma once

#include "cli_options.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace demo {

class Database;
class SessionStore;
class MediaStore;
class SignInGuard;
class Router;
class DeviceAgent;
class ProductDatabase;
class UpdatePublication;
class PosSimulator;
struct ServiceContext;

// The whole demo cloud: one listener per service on 127.0.0.1, the data file, the settings file and
// the simulator.
class DemoCloud {
public:
  explicit DemoCloud(CliOptions options);
  ~DemoCloud();

  // Binds every listener, prepares the data and writes the settings file; answers the addresses.
  nlohmann::json start();
  void stop();

private:
  struct Listener;
  Listener &bind(const std::string &name, int port, bool tls);
  void prepareDataDir();
  std::string productDbToken();
  std::string url(const Listener &l) const;

  CliOptions options_;
  std::filesystem::path caFile_, certFile_, keyFile_;
  std::vector<std::unique_ptr<Listener>> listeners_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<SessionStore> sessions_;
  std::unique_ptr<MediaStore> media_;
  std::unique_ptr<SignInGuard> signIns_;
  std::unique_ptr<ServiceContext> services_;
  std::vector<std::unique_ptr<Router>> routers_;
  std::unique_ptr<DeviceAgent> agent_;
  std::unique_ptr<ProductDatabase> productDb_;
  std::unique_ptr<UpdatePublication> updates_;
  std::unique_ptr<PosSimulator> simulator_;
};

} // namespace demo
