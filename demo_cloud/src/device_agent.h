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
