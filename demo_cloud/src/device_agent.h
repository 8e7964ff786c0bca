#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>

namespace demo {

// The device agent of the workstation, in plain HTTP as the real one: label scales found by their
// address and a label printer, all simulated. It keeps what they received; GET /api/v1/devices shows
// it to tests and to a person trying the program.
class DeviceAgent {
public:
  void install(httplib::Server &server);

  // Scales answer at 192.168.x.50 to 192.168.x.59; any other well-formed address is "not reachable".
  static bool scaleOnline(const std::string &ip);
  static bool validAddress(const std::string &ip);
  // The agent listens on loopback only, yet a web page in the workstation's browser can still reach
  // it: a page's own request carries its Origin, and one that renamed itself to 127.0.0.1 (DNS
  // rebinding) carries its own Host. Only loopback names pass.
  static bool loopbackHost(const std::string &host);
  static bool loopbackOrigin(const std::string &origin);

private:
  nlohmann::json status(const httplib::Request &req);
  nlohmann::json setSettings(const httplib::Request &req);
  nlohmann::json uploadProducts(const httplib::Request &req);
  nlohmann::json print(const httplib::Request &req);

  std::mutex mutex_;
  nlohmann::json scales_ = nlohmann::json::object();
  nlohmann::json printJobs_ = nlohmann::json::array();
};

} // namespace demo
