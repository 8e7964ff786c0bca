#pragma once

#include "session_store.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace demo {

// A refusal that the router turns into the envelope: the status, a message for the user and, for
// 422, the field errors.
class ApiError : public std::runtime_error {
public:
  ApiError(int status, const std::string &message, nlohmann::json errors = nullptr)
      : std::runtime_error(message), status(status), errors(std::move(errors)) {}

  static ApiError notFound(const std::string &what) { return {404, what + " not found"}; }
  static ApiError forbidden(const std::string &message) { return {403, message}; }
  static ApiError badRequest(const std::string &message) { return {400, message}; }
  static ApiError invalid(const std::string &field, const std::string &message) {
    return {422, message, nlohmann::json{{field, {message}}}};
  }

  int status;
  nlohmann::json errors;
};

// One request as the route handlers see it: the signed-in user, the body (a JSON body, or the text
// fields of a multipart form), the uploaded files, the query and the values of the path's {names}.
class RequestContext {
public:
  RequestContext(const httplib::Request &request, std::optional<AuthUser> user, nlohmann::json body,
                 std::vector<std::string> pathArgs);

  const AuthUser &auth() const;
  bool signedIn() const { return user_.has_value(); }
  int64_t companyId() const { return auth().companyId; }

  // The body as an object; a body of another JSON kind is refused with 400.
  const nlohmann::json &object() const;
  const nlohmann::json &body() const { return body_; }
  const httplib::MultipartFormData *file(const std::string &name) const;

  std::string query(const std::string &key) const;
  // The query as an object of texts (the first value of each name), to be read with a FieldReader.
  nlohmann::json queryFields() const;
  bool hasQuery(const std::string &key) const;
  std::string header(const std::string &key) const;
  const std::string &remoteAddress() const { return request_.remote_addr; }

  // Answers "data" with JSON text the handler already holds (the order log keeps its entries as text),
  // instead of parsing it only to write it out again.
  void answerRaw(std::string jsonText) { raw_ = std::move(jsonText); }
  const std::optional<std::string> &rawAnswer() const { return raw_; }

  const std::string &pathArg(size_t index) const { return pathArgs_.at(index); }
  // The path's {id} as a number; a text that is no id names no record (404).
  int64_t pathId(size_t index, const std::string &what) const;

private:
  const httplib::Request &request_;
  std::optional<AuthUser> user_;
  nlohmann::json body_;
  std::vector<std::string> pathArgs_;
  std::optional<std::string> raw_;
};

} // namespace demo
