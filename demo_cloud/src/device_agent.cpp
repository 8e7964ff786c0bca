/*
 * Simulates the scales and the label printer behind a small HTTP interface. A request first passes
 * the pre-routing checks, then its handler validates the address or body, and only then takes the
 * mutex to read or change the stored state. Handlers return plain JSON or throw ApiError; the
 * wrapper made in install turns either into the response. The scale map and the print job list are
 * shared by the request threads and are touched only under that mutex.
 */
#include "device_agent.h"

#include "field_reader.h"
#include "json_body.h"
#include "request_context.h"
#include "router.h"
#include "time_text.h"

#include <arpa/inet.h>

#include <algorithm>

namespace demo {

using nlohmann::json;

namespace {

// Bounds the memory a long-running agent spends on print jobs.
constexpr size_t kKeptPrintJobs = 200;

// An empty body counts as an empty object, so the field checks decide what is missing. For
// uploadProducts it is refused, because an object is not a list.
json parseBody(const httplib::Request &req) {
  return JsonBody::parse(req.body.empty() ? std::string("{}") : req.body);
}

// A missing ip becomes an empty text, which validAddress refuses. A well-formed address without a
// scale is reported through ApiError too, but with status 200 instead of a client error.
std::string requireScale(const httplib::Request &req) {
  const std::string ip = req.has_param("ip") ? req.get_param_value("ip") : "";
  if (!DeviceAgent::validAddress(ip))
    throw ApiError::invalid("ip", "The ip must be an IPv4 address.");
  if (!DeviceAgent::scaleOnline(ip))
    throw ApiError(200, "The scale at " + ip + " does not answer.");
  return ip;
}

} // namespace

// inet_pton takes just the full dotted form, so host names and shortened addresses such as
// 192.168.1 fail.
bool DeviceAgent::validAddress(const std::string &ip) {
  in_addr addr{};
  return inet_pton(AF_INET, ip.c_str(), &addr) == 1;
}

bool DeviceAgent::scaleOnline(const std::string &ip) {
  in_addr addr{};
  if (inet_pton(AF_INET, ip.c_str(), &addr) != 1)
    return false;
  const uint32_t a = ntohl(addr.s_addr);
  const uint32_t last = a & 0xff;
  return (a >> 16) == ((192u << 8) | 168u) && last >= 50 && last <= 59;
}

bool DeviceAgent::loopbackHost(const std::string &host) {
  std::string name = host;
  // A closing bracket after the last colon means that the colon belongs to an IPv6 address:
  // "[::1]" is kept whole, while "[::1]:8080" loses its port.
  if (const auto colon = name.rfind(':'); colon != std::string::npos && name.find(']', colon) == std::string::npos) {
    const std::string port = name.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
      return false;
    name.resize(colon);
  }
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  // The whole name is compared, so one that merely begins with localhost is refused, and so is an
  // empty host.
  return name == "127.0.0.1" || name == "localhost" || name == "[::1]";
}

bool DeviceAgent::loopbackOrigin(const std::string &origin) {
  const std::string scheme = "http://";
  return origin.compare(0, scheme.size(), scheme) == 0 && loopbackHost(origin.substr(scheme.size()));
}

json DeviceAgent::status(const httplib::Request &req) {
  const std::string ip = requireScale(req);
  std::lock_guard lock(mutex_);
  // The contains test keeps a mere query from creating an entry, which operator[] would do. The
  // conditional yields a temporary copy, and the reference extends its life to the end of the
  // method.
  const json &scale = scales_.contains(ip) ? scales_[ip] : json::object();
  return json{{"ip", ip},
              {"online", true},
              {"model", "Shtrih-Print M 15-2.5"},
              {"products", scale.contains("products") ? scale["products"].size() : 0}};
}

// Replaces the earlier settings as a whole, so a text left out of the request becomes empty. The
// products of the scale stay as they were.
json DeviceAgent::setSettings(const httplib::Request &req) {
  const std::string ip = requireScale(req);
  const json body = parseBody(req);
  FieldReader in(body);
  json settings{{"labelTitle", in.optText("labelTitle").value_or("")},
                {"reclameString", in.optText("reclameString").value_or("")},
                {"shopName", in.optText("shopName").value_or("")},
                {"received_at", TimeText::utcNow()}};
  in.check();
  std::lock_guard lock(mutex_);
  scales_[ip]["settings"] = settings;
  return settings;
}

// Works all or nothing: one faulty product refuses the upload and leaves the earlier list in
// place. A valid list replaces the earlier one, and an empty list clears it.
json DeviceAgent::uploadProducts(const httplib::Request &req) {
  const std::string ip = requireScale(req);
  const json body = parseBody(req);
  if (!body.is_array())
    throw ApiError::invalid("products", "The body must be a list of products.");
  FieldReader errors(json::object());
  json products = json::array();
  for (size_t i = 0; i < body.size(); ++i) {
    FieldReader in(body[i]);
    const auto id = in.integer("id");
    const auto name = in.text("name");
    const auto price = in.real("price", false);
    const auto group = in.integer("groupCode");
    const auto goodType = in.integer("goodType");
    // Passing this test guarantees that id, group and goodType hold values, which the dereferences
    // below rely on. An absent price is allowed and stored as null, but a malformed one counts as
    // an error.
    if (in.hasErrors() || (group && *group != 20 && *group != 21) || (goodType && *goodType != 0 && *goodType != 1)) {
      // Errors are filed under the index in the list, so the answer points out all faulty products
      // at once.
      errors.fail(std::to_string(i), "Each product needs an id, a name, a groupCode of 20 or 21 and a goodType of 0 or 1.");
      continue;
    }
    products.push_back(json{{"id", *id}, {"name", name}, {"price", price ? json(*price) : json(nullptr)},
                            {"groupCode", *group}, {"goodType", *goodType}});
  }
  errors.check();
  std::lock_guard lock(mutex_);
  scales_[ip]["products"] = products;
  scales_[ip]["uploaded_at"] = TimeText::utcNow();
  return json{{"ip", ip}, {"received", products.size()}};
}

json DeviceAgent::print(const httplib::Request &req) {
  const json body = parseBody(req);
  FieldReader in(body);
  const auto id = in.integer("id");
  const std::string name = in.text("name");
  const auto barcode = in.optText("barcode");
  const auto price = in.real("price", false);
  const auto copies = in.integer("copy");
  const std::string path = in.text("path");
  // A missing copy count has already been reported by integer(), so just the range is tested here.
  if (copies && (*copies < 1 || *copies > 1000))
    in.fail("copy", "The number of copies must be from 1 to 1000.");
  // Has to come before the job is built, because id and copies may be empty until this passes.
  in.check();
  json job{{"id", *id},       {"name", name}, {"barcode", barcode ? json(*barcode) : json(nullptr)},
           {"price", price ? json(*price) : json(nullptr)}, {"copy", *copies}, {"path", path},
           {"printed_at", TimeText::utcNow()}};
  std::lock_guard lock(mutex_);
  printJobs_.push_back(job);
  // Each call adds one job, so removing one is enough: the 201st job pushes out the oldest.
  if (printJobs_.size() > kKeptPrintJobs)
    printJobs_.erase(printJobs_.begin());
  return job;
}

// The handlers keep a pointer to this agent, so it must outlive the server's use of them.
void DeviceAgent::install(httplib::Server &server) {
  auto wrap = [this](json (DeviceAgent::*op)(const httplib::Request &)) {
    return [this, op](const httplib::Request &req, httplib::Response &res) {
      try {
        Router::sendEnvelope(res, 200, json{{"success", true}, {"data", (this->*op)(req)}});
      } catch (const ApiError &e) {
        Router::sendError(res, e.status, e.what(), e.errors);
      }
    };
  };
  // Refused before the body is read: a cross-site page can send a form or text without asking, but
  // not a JSON body, and not a loopback Origin or Host.
  server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
    if (Router::refuseUnboundedBody(req, res))
      return httplib::Server::HandlerResponse::Handled;
    // A missing Host reads as empty and is refused. A missing Origin is accepted, since programs
    // other than browsers usually send none.
    if (!loopbackHost(req.get_header_value("Host")) ||
        (req.has_header("Origin") && !loopbackOrigin(req.get_header_value("Origin")))) {
      Router::sendError(res, 403, "Only programs on this computer may use the device agent.");
      return httplib::Server::HandlerResponse::Handled;
    }
    std::string type = req.get_header_value("Content-Type");
    // Parameters are cut off before the comparison, so "Application/JSON ; charset=utf-8" ends up
    // as "application/json".
    type = type.substr(0, type.find(';'));
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char ch) { return std::tolower(ch); });
    while (!type.empty() && type.back() == ' ')
      type.pop_back();
    if (req.method != "GET" && type != "application/json") {
      Router::sendError(res, 415, "The body must be JSON (Content-Type application/json).");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.Get("/api/v1/libra/status", wrap(&DeviceAgent::status));
  server.Post("/api/v1/libra/setSettings", wrap(&DeviceAgent::setSettings));
  server.Post("/api/v1/libra/uploadProducts", wrap(&DeviceAgent::uploadProducts));
  server.Post("/api/v1/printer/print", wrap(&DeviceAgent::print));
  server.Get("/api/v1/devices", [this](const httplib::Request &, httplib::Response &res) {
    // Held while both collections are copied into the answer, so it shows one consistent state.
    std::lock_guard lock(mutex_);
    Router::sendEnvelope(res, 200,
                         json{{"success", true}, {"data", {{"scales", scales_}, {"print_jobs", printJobs_}}}});
  });
  server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
    // httplib also calls this handler for error answers that already have a body; without the test
    // their messages would be replaced.
    if (res.body.empty())
      Router::sendError(res, res.status, res.status == 404 ? "Not found." : "The request failed.");
  });
}

} // namespace demo
