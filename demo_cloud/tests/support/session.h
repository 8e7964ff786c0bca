#pragma once

#include "api_client.h"
#include "demo_cloud_process.h"

#include <map>
#include <optional>
#include <string>

enum class Service { Warehouse, WarehouseV2, Order, Auth, Crm, Queue };

// A signed-in (or not yet signed-in) user of one company, sending requests the way the program does:
// the company in the path of the warehouse and order services, "domain" and "lang" in every query,
// the bearer token and the program's headers.
class Session {
public:
  Session(const DemoCloudProcess &cloud, std::string domain);

  // Signs in; answers the sign-in reply and keeps the token when it succeeded.
  Reply signIn(const std::string &username, const std::string &password);
  void setToken(std::string token) { token_ = std::move(token); }
  const std::string &token() const { return token_; }
  const std::string &domain() const { return domain_; }

  Reply call(Service service, const std::string &method, const std::string &path,
             const std::optional<nlohmann::json> &body = std::nullopt, const Query &query = {});
  Reply raw(Service service, const std::string &method, const std::string &path, const std::string &body,
            const std::string &contentType, const Query &query = {});
  // A multipart form, sent with POST as the program sends its forms (PUT for the company).
  Reply multipart(Service service, const std::string &path, const httplib::MultipartFormDataItems &items,
                  const Query &query = {}, const std::string &method = "POST");

  Reply get(Service s, const std::string &path, const Query &query = {}) { return call(s, "GET", path, std::nullopt, query); }
  // The data of a successful GET; fails the test otherwise.
  nlohmann::json list(Service s, const std::string &path, const Query &query = {});

  // Overrides the company named in the path and query (to try another company's data).
  void nameDomain(std::string domain) { pathDomain_ = std::move(domain); }

private:
  std::string target(Service service, const std::string &path) const;
  httplib::Headers headers() const;
  Query withDefaults(const Query &query) const;
  ApiClient &client(Service service);

  const DemoCloudProcess &cloud_;
  std::string domain_;
  std::string pathDomain_;
  std::string token_;
  std::map<Service, std::unique_ptr<ApiClient>> clients_;
};
