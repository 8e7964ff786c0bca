#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// An answer: the HTTP status and the body read as JSON (null when it is not JSON).
struct Reply {
  int status = 0;
  nlohmann::json body;
  std::string raw;

  bool ok() const { return status == 200 && body.is_object() && body.value("success", false); }
  const nlohmann::json &data() const { return body.at("data"); }
};

using Query = std::vector<std::pair<std::string, std::string>>;

// An HTTPS (or, for the device agent, HTTP) client of one service, independent of the program's own
// client: cpp-httplib with OpenSSL, checking the server's certificate against the demo cloud's CA.
class ApiClient {
public:
  ApiClient(const std::string &baseUrl, const std::string &caFile);

  Reply send(const std::string &method, const std::string &path, const Query &query,
             const std::string &body, const std::string &contentType, const httplib::Headers &headers);
  Reply multipart(const std::string &method, const std::string &path, const Query &query,
                  const httplib::MultipartFormDataItems &items, const httplib::Headers &headers);

  static std::string withQuery(const std::string &path, const Query &query);

private:
  static Reply read(const httplib::Result &result);
  std::unique_ptr<httplib::Client> client_;
};
