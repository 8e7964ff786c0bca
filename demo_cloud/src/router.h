#pragma once

#include "request_context.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demo {

class SessionStore;
class Database;

// Role sets of the access rules.
namespace roles {
constexpr uint32_t owner = 1, administrator = 2, warehouseManager = 4, cashier = 8, waiter = 16,
                   purchaser = 32;
constexpr uint32_t anyone = 63;
constexpr uint32_t managers = owner | administrator;
constexpr uint32_t stock = owner | administrator | warehouseManager;
uint32_t bit(const std::string &roleName);
} // namespace roles

// The routes of one service. Paths are matched by segments ("products/{id}"); a POST with
// "_method=PATCH" in its query counts as PATCH, as the program sends its multipart updates. The
// router checks the token, the company of the path or of the "domain" query parameter, and the
// role, and wraps every answer in the envelope.
class Router {
public:
  using Handler = std::function<nlohmann::json(RequestContext &)>;
  static constexpr uint32_t publicRoute = 0;

  Router(Database &db, SessionStore &sessions, bool domainInPath);

  void add(const std::string &method, const std::string &version, const std::string &pattern,
           uint32_t allowedRoles, Handler handler);
  void install(httplib::Server &server);

  // Answers 411 for a body sent in chunks or without a length and 415 for a compressed one: the size
  // limit holds only for a body whose length is known before it is read. Answers whether it refused.
  static bool refuseUnboundedBody(const httplib::Request &req, httplib::Response &res);
  // Has the server refuse such bodies before it reads them.
  static void guardBodies(httplib::Server &server);
  static void sendEnvelope(httplib::Response &res, int status, const nlohmann::json &body);
  static void sendError(httplib::Response &res, int status, const std::string &message,
                        const nlohmann::json &errors = nullptr);

private:
  struct Route {
    std::string method;
    std::string version;
    std::vector<std::string> segments;
    int literalCount = 0;
    uint32_t allowedRoles = 0;
    Handler handler;
  };

  void dispatch(const httplib::Request &req, httplib::Response &res, std::string method);
  std::optional<AuthUser> authenticate(const httplib::Request &req) const;
  void checkCompany(const AuthUser &user, const std::string &pathDomain,
                    const httplib::Request &req) const;
  static nlohmann::json readBody(const httplib::Request &req);

  Database &db_;
  SessionStore &sessions_;
  bool domainInPath_;
  std::vector<Route> routes_;
};

} // namespace demo
