/*
 * Sends requests through cpp-httplib and turns each answer into a Reply. Both sending methods
 * build their target with withQuery and pass the result to read. A request that gets no answer
 * ends in an exception, while an HTTP error status comes back as an ordinary Reply for the test to
 * check. One httplib client, set up in the constructor, serves all requests of an object.
 */
#include "api_client.h"

#include <cstdio>
#include <stdexcept>

ApiClient::ApiClient(const std::string &baseUrl, const std::string &caFile) {
  client_ = std::make_unique<httplib::Client>(baseUrl);
  // For a plain http address caFile is not used at all.
  if (baseUrl.rfind("https://", 0) == 0) {
    client_->set_ca_cert_path(caFile.c_str());
    client_->enable_server_certificate_verification(true);
  }
  // The limits are in seconds.
  client_->set_connection_timeout(10);
  client_->set_read_timeout(60);
  client_->set_write_timeout(60);
}

std::string ApiClient::withQuery(const std::string &path, const Query &query) {
  std::string out = path;
  // A path may already carry a query: "products?type=2" with the pair a and "x y" becomes
  // "products?type=2&a=x%20y". Keys are added as they are; only values are encoded.
  char sep = path.find('?') == std::string::npos ? '?' : '&';
  for (const auto &[key, value] : query) {
    out += sep;
    sep = '&';
    out += key + "=";
    // The bytes must be unsigned: isalnum is undefined for negative values, and %02X would print
    // them with leading FF digits. A UTF-8 "é" becomes %C3%A9.
    for (unsigned char c : value) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        // Room for the percent sign, two digits and the closing zero.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
      }
    }
  }
  return out;
}

Reply ApiClient::read(const httplib::Result &result) {
  // Has to come first, since a failed result holds no response to read from.
  if (!result)
    throw std::runtime_error("request failed: " + httplib::to_string(result.error()));
  Reply reply;
  reply.status = result->status;
  reply.raw = result->body;
  // With false as the third argument bad JSON gives a discarded value instead of an exception. It
  // is turned into null below, so ok() answers false for it.
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  if (reply.body.is_discarded())
    reply.body = nullptr;
  return reply;
}

Reply ApiClient::send(const std::string &method, const std::string &path, const Query &query,
                      const std::string &body, const std::string &contentType, const httplib::Headers &headers) {
  const std::string target = withQuery(path, query);
  if (method == "GET")
    return read(client_->Get(target.c_str(), headers));
  if (method == "POST")
    return read(client_->Post(target.c_str(), headers, body, contentType.c_str()));
  if (method == "PUT")
    return read(client_->Put(target.c_str(), headers, body, contentType.c_str()));
  if (method == "PATCH")
    return read(client_->Patch(target.c_str(), headers, body, contentType.c_str()));
  if (method == "DELETE")
    return read(client_->Delete(target.c_str(), headers, body, contentType.c_str()));
  throw std::invalid_argument("unknown method " + method);
}

Reply ApiClient::multipart(const std::string &method, const std::string &path, const Query &query,
                           const httplib::MultipartFormDataItems &items, const httplib::Headers &headers) {
  const std::string target = withQuery(path, query);
  // Every method other than "PUT" is sent as a POST.
  if (method == "PUT")
    return read(client_->Put(target.c_str(), headers, items));
  return read(client_->Post(target.c_str(), headers, items));
}
