/*
 * Turns a service and a short path into a full HTTP request for one user and sends it through a
 * client kept for that service. call, raw and multipart differ in how the body is made; target,
 * withDefaults and headers supply the rest. signIn stores the token that headers then adds to
 * later requests, so it has to come first. Its body names domain_, while paths and queries use
 * pathDomain_, which can be changed on its own.
 */
#include "session.h"

#include <gtest/gtest.h>

// Members are initialised in the order they are declared, so domain_ copies the argument before
// pathDomain_ moves it away. The process is held by reference and must outlive the session.
Session::Session(const DemoCloudProcess &cloud, std::string domain)
    : cloud_(cloud), domain_(domain), pathDomain_(std::move(domain)) {}

ApiClient &Session::client(Service service) {
  auto &slot = clients_[service];
  // A client is made at the first request and reused afterwards; the two warehouse versions share
  // an address but not a client.
  if (!slot) {
    const char *name = service == Service::Warehouse || service == Service::WarehouseV2 ? "warehouse"
                       : service == Service::Order                                      ? "order"
                       : service == Service::Auth                                       ? "auth"
                       : service == Service::Crm                                        ? "crm"
                                                                                        : "queue";
    slot = std::make_unique<ApiClient>(cloud_.url(name), cloud_.caFile());
  }
  return *slot;
}

std::string Session::target(Service service, const std::string &path) const {
  switch (service) {
  case Service::Warehouse:
  case Service::Order:
    return "/" + pathDomain_ + "/api/v1/" + path;
  case Service::WarehouseV2:
    return "/" + pathDomain_ + "/api/v2/" + path;
  default:
    return "/api/v1/" + path;
  }
}

httplib::Headers Session::headers() const {
  // Before sign-in the whole set is left out, not just the token.
  if (token_.empty())
    return {};
  return {{"Authorization", "bearer " + token_},
          {"accept", "application/json"},
          {"lang", "all"},
          {"device-id", "TEST-DEVICE"},
          {"platform", "windows"}};
}

Query Session::withDefaults(const Query &query) const {
  Query out = query;
  // The defaults are appended, so a "lang" given by the caller is sent as well, not replaced.
  out.emplace_back("domain", pathDomain_);
  out.emplace_back("lang", "all");
  return out;
}

Reply Session::signIn(const std::string &username, const std::string &password) {
  const nlohmann::json body{{"username", username}, {"password", password}, {"domain", domain_}};
  Reply reply = client(Service::Auth)
                    .send("POST", target(Service::Auth, "auth/login"), withDefaults({}), body.dump(),
                          "application/json", {});
  // A refused sign-in leaves an earlier token in place.
  if (reply.ok())
    token_ = reply.data().at("token").get<std::string>();
  return reply;
}

Reply Session::call(Service service, const std::string &method, const std::string &path,
                    const std::optional<nlohmann::json> &body, const Query &query) {
  return client(service).send(method, target(service, path), withDefaults(query), body ? body->dump() : "",
                              "application/json", headers());
}

Reply Session::raw(Service service, const std::string &method, const std::string &path, const std::string &body,
                   const std::string &contentType, const Query &query) {
  return client(service).send(method, target(service, path), withDefaults(query), body, contentType, headers());
}

Reply Session::multipart(Service service, const std::string &path, const httplib::MultipartFormDataItems &items,
                         const Query &query, const std::string &method) {
  return client(service).multipart(method, target(service, path), withDefaults(query), items, headers());
}

nlohmann::json Session::list(Service s, const std::string &path, const Query &query) {
  Reply r = get(s, path, query);
  EXPECT_TRUE(r.ok()) << path << " answered " << r.status << ' ' << r.raw.substr(0, 300);
  // The failure above doesn't end the test: the caller goes on with an empty array, on which at(0)
  // throws.
  return r.ok() ? r.data() : nlohmann::json::array();
}
