/*
 * Gives handlers checked access to one request: each getter either answers a usable value or
 * throws an ApiError that the router turns into the reply. The context keeps a reference to the
 * HTTP request and owns the user, the body and the path values, so it must not outlive the
 * request.
 */
#include "request_context.h"

#include <charconv>

namespace demo {

RequestContext::RequestContext(const httplib::Request &request, std::optional<AuthUser> user,
                               nlohmann::json body, std::vector<std::string> pathArgs)
    : request_(request), user_(std::move(user)), body_(std::move(body)),
      pathArgs_(std::move(pathArgs)) {}

// The router leaves the user empty on public routes, so calling this or companyId() there ends in
// a 401.
const AuthUser &RequestContext::auth() const {
  if (!user_)
    throw ApiError(401, "Unauthenticated.");
  return *user_;
}

const nlohmann::json &RequestContext::object() const {
  if (!body_.is_object())
    throw ApiError::badRequest("The body must be a JSON object.");
  return body_;
}

const httplib::MultipartFormData *RequestContext::file(const std::string &name) const {
  auto it = request_.files.find(name);
  // A part without a filename is a text field, which readBody has already put into the body. The
  // pointer answered points into the request.
  if (it == request_.files.end() || it->second.filename.empty())
    return nullptr;
  return &it->second;
}

std::string RequestContext::query(const std::string &key) const {
  return request_.has_param(key) ? request_.get_param_value(key) : std::string();
}

nlohmann::json RequestContext::queryFields() const {
  nlohmann::json out = nlohmann::json::object();
  // A repeated name comes up once for each value; the check keeps the first.
  for (const auto &[key, value] : request_.params)
    if (!out.contains(key))
      out[key] = value;
  return out;
}

bool RequestContext::hasQuery(const std::string &key) const { return request_.has_param(key); }

std::string RequestContext::header(const std::string &key) const {
  return request_.get_header_value(key);
}

int64_t RequestContext::pathId(size_t index, const std::string &what) const {
  const std::string &text = pathArg(index);
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12x" stops at the x and is refused, as are an empty text, a
  // number too large for 64 bits, zero and negatives.
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0)
    throw ApiError::notFound(what);
  return value;
}

} // namespace demo
