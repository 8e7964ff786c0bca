/*
 * Takes each HTTP request from the server to one handler and wraps what comes back in the JSON
 * envelope. The server hands over all paths through catch-all patterns, and dispatch does the
 * matching itself: it settles the method, strips the company and version from the path, picks the
 * route, checks token, company and role, and only then reads the body. Failures travel as ApiError
 * up to the end of dispatch, which turns them into an error envelope. The routes are kept in a
 * plain vector without a lock, so they have to be added before the server starts answering.
 */
#include "router.h"

#include "database.h"
#include "json_body.h"
#include "session_store.h"

#include <algorithm>
#include <iostream>
#include <sstream>

namespace demo {

// An unknown role name gives 0, which shares no bit with any role set, so such a user is refused
// on every route that is not public.
uint32_t roles::bit(const std::string &roleName) {
  if (roleName == "owner")
    return owner;
  if (roleName == "administrator")
    return administrator;
  if (roleName == "warehouseManager")
    return warehouseManager;
  if (roleName == "cashier")
    return cashier;
  if (roleName == "waiter")
    return waiter;
  if (roleName == "purchaser")
    return purchaser;
  return 0;
}

namespace {

std::vector<std::string> splitPath(const std::string &path) {
  std::vector<std::string> out;
  std::string segment;
  std::istringstream in(path);
  // Empty segments are dropped, so doubled, leading and trailing slashes do not matter:
  // "/api//v1/" gives "api" and "v1". It also means that front() may be called on any segment.
  while (std::getline(in, segment, '/'))
    if (!segment.empty())
      out.push_back(segment);
  return out;
}

// Only the text is lowered, so the prefix must be given in lower case. The cast is needed because
// tolower is undefined for negative char values.
bool iequalsPrefix(const std::string &text, const std::string &prefix) {
  if (text.size() < prefix.size())
    return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
      return false;
  return true;
}

const char *reasonFor(int status) {
  switch (status) {
  case 400:
    return "The request is malformed.";
  case 401:
    return "Unauthenticated.";
  case 403:
    return "Forbidden.";
  case 404:
    return "Not found.";
  case 405:
    return "Method not allowed.";
  case 413:
    return "The request body is too large.";
  case 414:
    return "The request address is too long.";
  default:
    return "The request failed.";
  }
}

} // namespace

Router::Router(Database &db, SessionStore &sessions, bool domainInPath)
    : db_(db), sessions_(sessions), domainInPath_(domainInPath) {}

void Router::add(const std::string &method, const std::string &version, const std::string &pattern,
                 uint32_t allowedRoles, Handler handler) {
  Route r{method, version, splitPath(pattern), 0, allowedRoles, std::move(handler)};
  // Counts the segments that are not {names}, by which dispatch ranks routes matching the same
  // path: "products/{id}" counts 1.
  r.literalCount = static_cast<int>(std::count_if(r.segments.begin(), r.segments.end(),
                                                  [](const auto &s) { return s.front() != '{'; }));
  routes_.push_back(std::move(r));
}

bool Router::refuseUnboundedBody(const httplib::Request &req, httplib::Response &res) {
  // An absent header reads as an empty text; "identity" means that no encoding is applied, so
  // neither counts as sent.
  auto sent = [&](const char *header) {
    const std::string value = req.get_header_value(header);
    return !value.empty() && value != "identity";
  };
  // Without a length, cpp-httplib reads the body of these methods until the peer closes.
  const bool readsBody = req.method == "POST" || req.method == "PUT" || req.method == "PATCH";
  if (sent("Transfer-Encoding") || (readsBody && !req.has_header("Content-Length"))) {
    sendError(res, 411, "The body must be sent with its length (Content-Length).");
  } else if (sent("Content-Encoding")) {
    sendError(res, 415, "Compressed bodies are not accepted.");
  } else {
    return false;
  }
  // The body was never read, so what follows on the connection is not a request: the client is told
  // to close it (cpp-httplib itself keeps a connection open by what the request asked, and would
  // answer the unread body's first line with 400).
  res.set_header("Connection", "close");
  return true;
}

void Router::guardBodies(httplib::Server &server) {
  // This runs before the body is read, and Handled ends the request there, so a refused body never
  // takes up memory.
  server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
    return refuseUnboundedBody(req, res) ? httplib::Server::HandlerResponse::Handled
                                         : httplib::Server::HandlerResponse::Unhandled;
  });
}

void Router::sendEnvelope(httplib::Response &res, int status, const nlohmann::json &body) {
  res.status = status;
  // Bytes that are not valid UTF-8 are replaced in the output; by default dump would throw on them
  // and the answer would be lost.
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                  "application/json; charset=utf-8");
}

void Router::sendError(httplib::Response &res, int status, const std::string &message,
                       const nlohmann::json &errors) {
  nlohmann::json body{{"success", false}, {"message", message}};
  if (!errors.is_null())
    body["errors"] = errors;
  sendEnvelope(res, status, body);
}

void Router::install(httplib::Server &server) {
  // The handlers keep this router's address, so it must outlive the server and stay where it is.
  auto bind = [this](const char *method) {
    return [this, method](const httplib::Request &req, httplib::Response &res) {
      dispatch(req, res, method);
    };
  };
  server.Get(".*", bind("GET"));
  server.Post(".*", bind("POST"));
  server.Put(".*", bind("PUT"));
  server.Patch(".*", bind("PATCH"));
  server.Delete(".*", bind("DELETE"));
  // Failures that the HTTP library answers by itself (a body over the limit, a broken request)
  // still come in the envelope.
  server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
    // The handler also runs for error statuses set by dispatch, whose envelopes must stay as they
    // are; only an answer without a body gets a general text.
    if (res.body.empty())
      sendError(res, res.status, reasonFor(res.status));
  });
  server.set_exception_handler(
      [](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        // Dispatch answers the standard exceptions of its own work, so this is left for what
        // escapes it.
        sendError(res, 500, "Internal server error.");
      });
}

std::optional<AuthUser> Router::authenticate(const httplib::Request &req) const {
  const std::string header = req.get_header_value("Authorization");
  if (!iequalsPrefix(header, "bearer "))
    return std::nullopt;
  // Skips the 7 characters of "bearer ". Further spaces around the token are trimmed; if nothing
  // but spaces is left, find_first_not_of answers npos and erase empties the text.
  std::string token = header.substr(7);
  token.erase(0, token.find_first_not_of(' '));
  while (!token.empty() && token.back() == ' ')
    token.pop_back();
  return sessions_.resolve(token);
}

void Router::checkCompany(const AuthUser &user, const std::string &pathDomain,
                          const httplib::Request &req) const {
  // An empty domain names no company and passes, which covers services without a domain in the
  // path. The database is asked only when the domain differs from the user's, to tell an unknown
  // company (404) from another one (403).
  auto named = [&](const std::string &domain) {
    if (domain.empty() || domain == user.domain)
      return;
    const bool exists = db_.read([&](Connection &c) {
      return c.scalarInt("SELECT id FROM companies WHERE domain = ?", domain).has_value();
    });
    if (!exists)
      throw ApiError(404, "Company not found");
    throw ApiError::forbidden("This token belongs to another company.");
  };
  named(pathDomain);
  // The path and the query are checked separately, so a right domain in one does not excuse a
  // wrong one in the other.
  if (req.has_param("domain"))
    named(req.get_param_value("domain"));
}

nlohmann::json Router::readBody(const httplib::Request &req) {
  if (req.is_multipart_form_data()) {
    nlohmann::json fields = nlohmann::json::object();
    // Parts with a filename are left out, as handlers fetch them with file(). If a field name is
    // repeated, the last value stays.
    for (const auto &[name, part] : req.files)
      if (part.filename.empty())
        fields[name] = part.content;
    return fields;
  }
  const auto first = req.body.find_first_not_of(" \t\r\n");
  // A blank body counts as an empty object, so an update without fields still passes object().
  if (first == std::string::npos)
    return nlohmann::json::object();
  return JsonBody::parse(req.body);
}

void Router::dispatch(const httplib::Request &req, httplib::Response &res, std::string method) {
  try {
    if (method == "POST" && req.has_param("_method")) {
      method = req.get_param_value("_method");
      // The override may be written in any case: "patch" becomes "PATCH" here and "PUT" below. It
      // can only name an updating or deleting method, so a POST cannot pass for a GET.
      std::transform(method.begin(), method.end(), method.begin(), ::toupper);
      if (method != "PATCH" && method != "PUT" && method != "DELETE")
        throw ApiError(405, "Method not allowed.");
    }
    // Routes must therefore be registered as PUT; one added as PATCH would never match.
    if (method == "PATCH")
      method = "PUT"; // one update handler serves both spellings
    std::vector<std::string> segments = splitPath(req.path);
    std::string pathDomain;
    if (domainInPath_) {
      if (segments.empty())
        throw ApiError(404, "Not found.");
      // With the domain in the path, "/acme/api/v1/products/7" leaves "acme" here, "v1" as the
      // version and "products", "7" to be matched.
      pathDomain = segments.front();
      segments.erase(segments.begin());
    }
    if (segments.size() < 2 || segments[0] != "api")
      throw ApiError(404, "Not found.");
    const std::string version = segments[1];
    segments.erase(segments.begin(), segments.begin() + 2);

    const Route *best = nullptr;
    bool pathKnown = false;
    std::vector<std::string> args;
    for (const auto &route : routes_) {
      if (route.version != version || route.segments.size() != segments.size())
        continue;
      std::vector<std::string> found;
      bool match = true;
      for (size_t i = 0; i < segments.size() && match; ++i) {
        if (route.segments[i].front() == '{')
          found.push_back(segments[i]);
        else
          match = route.segments[i] == segments[i];
      }
      if (!match)
        continue;
      // Set before the method is compared, so a path that exists under another method ends in 405
      // and not 404.
      pathKnown = true;
      if (route.method != method)
        continue;
      // The route with more literal segments wins whatever the order of registration:
      // "products/search" (2) beats "products/{id}" (1). On a tie the first one added stays. The
      // arguments are taken over together with the route, so they belong to the winner.
      if (!best || route.literalCount > best->literalCount) {
        best = &route;
        args = std::move(found);
      }
    }
    if (!best)
      throw ApiError(pathKnown ? 405 : 404, pathKnown ? "Method not allowed." : "Not found.");

    std::optional<AuthUser> user;
    // Public routes skip all three checks, even when a token is sent, and their handlers see no
    // signed-in user.
    if (best->allowedRoles != publicRoute) {
      user = authenticate(req);
      if (!user)
        throw ApiError(401, "Unauthenticated.");
      checkCompany(*user, pathDomain, req);
      if ((roles::bit(user->role) & best->allowedRoles) == 0)
        throw ApiError::forbidden("Your role may not do this.");
    }
    // Read only after the access checks, so a refused caller's body is not parsed. The body of a
    // GET is ignored.
    nlohmann::json body = method == "GET" ? nlohmann::json::object() : readBody(req);
    RequestContext ctx(req, std::move(user), std::move(body), std::move(args));
    nlohmann::json data = best->handler(ctx);
    // The raw text goes in as it stands, so the handler must have supplied complete, valid JSON.
    if (ctx.rawAnswer()) {
      res.status = 200;
      res.set_content("{\"success\":true,\"data\":" + *ctx.rawAnswer() + "}", "application/json; charset=utf-8");
      return;
    }
    sendEnvelope(res, 200, nlohmann::json{{"success", true}, {"data", std::move(data)}});
  } catch (const ApiError &e) {
    sendError(res, e.status, e.what(), e.errors);
  } catch (const std::exception &e) {
    // The details go to the error stream only; the client gets a fixed message.
    std::cerr << "demo cloud: " << req.method << ' ' << req.path << ": " << e.what() << '\n';
    sendError(res, 500, "Internal server error.");
  }
}

} // namespace demo
