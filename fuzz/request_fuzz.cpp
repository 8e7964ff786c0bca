// Whatever a client sends, the demo cloud reads it into values or refuses it in the envelope: no
// crash, no undefined behaviour, no leak and no 500 (an exception that no reader turned into a
// refusal). The first byte picks the listener, a service behind the router or the device agent; the
// rest is one HTTP request as it arrives on a connection, its Content-Length set to the length of
// what follows the head so that mutations reach the body readers.
#include "database.h"
#include "device_agent.h"
#include "field_reader.h"
#include "invoice_lines.h"
#include "request_context.h"
#include "router.h"
#include "session_store.h"
#include "time_text.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using nlohmann::json;
using namespace demo;

// cpp-httplib's processing of one request, fed from memory instead of a socket.
class MemoryServer : public httplib::Server {
public:
  std::string answer(const std::string &request) {
    httplib::detail::BufferStream stream;
    stream.write(request.data(), request.size());
    bool closed = false;
    process_request(stream, true, closed, [](httplib::Request &req) { req.remote_addr = "127.0.0.1"; });
    return stream.get_buffer().substr(request.size());
  }
};

// A body read as the services read theirs: a record's members, an invoice's lines with their
// attributes and total, an uploaded picture; answers what was read and the body, written back.
json readRecord(RequestContext &ctx) {
  const int64_t id = ctx.pathId(0, "Record");
  FieldReader in(ctx.object());
  json out{{"id", id}, {"name", in.text("name")}};
  out["description"] = in.optText("description").value_or("");
  out["price"] = in.real("price", false).value_or(0);
  out["filial_id"] = in.integer("filial_id", false).value_or(0);
  out["accept"] = in.boolean("accept", false).value_or(false);
  double total = 0;
  for (const InvoiceLine &line : InvoiceLines::read(in, true))
    total += line.amount * line.price;
  in.checkSum("total_sum", total);
  in.check();
  out["total_sum"] = total;
  if (const auto *image = ctx.file("image"))
    out["image"] = image->content.size();
  out["body"] = ctx.body();
  return out;
}

// A query read as the services read theirs: ids, amounts, texts and local times of a period.
json readQuery(RequestContext &ctx) {
  const json query = ctx.queryFields();
  FieldReader in(query);
  json out{{"invoice_id", in.integer("invoice_id", false).value_or(0)},
           {"amount", in.real("amount", false).value_or(0)},
           {"description", in.optText("description").value_or("")}};
  for (const char *key : {"from", "to"})
    if (const std::string text = ctx.query(key); !text.empty())
      out[key] = TimeText::localToUtc(text, key[0] == 't').value_or("");
  in.check();
  out["query"] = query;
  return out;
}

struct Listeners {
  Listeners() {
    router.add("POST", "v1", "records/{id}", Router::publicRoute, readRecord);
    router.add("PUT", "v1", "records/{id}", Router::publicRoute, readRecord);
    router.add("GET", "v1", "records", Router::publicRoute, readQuery);
    Router::guardBodies(service);
    router.install(service);
    service.set_payload_max_length(10 * 1024 * 1024);
    agent.install(agentServer);
    agentServer.set_payload_max_length(2 * 1024 * 1024);
  }

  // Routes without a token: neither is ever asked.
  Database db{":memory:"};
  SessionStore sessions{db, 3600};
  Router router{db, sessions, true};
  MemoryServer service;
  DeviceAgent agent;
  MemoryServer agentServer;
};

// The request with a Content-Length that matches what follows its head, unless it names its own
// length or transfer coding.
std::string withLength(std::string request) {
  const auto end = request.find("\r\n\r\n");
  if (end == std::string::npos)
    return request;
  std::string head = request.substr(0, end + 2);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  if (head.find("\ncontent-length:") != std::string::npos || head.find("\ntransfer-encoding:") != std::string::npos)
    return request;
  const size_t body = request.size() - end - 4;
  return request.insert(end + 2, "Content-Length: " + std::to_string(body) + "\r\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static Listeners listeners;
  if (size < 1)
    return 0;
  MemoryServer &server = data[0] % 2 == 0 ? listeners.service : listeners.agentServer;
  const std::string answer = server.answer(withLength(std::string(reinterpret_cast<const char *>(data + 1), size - 1)));
  if (answer.empty())
    return 0; // nothing to answer: the request ended before its head did
  // "HTTP/1.1 200 OK"
  if (answer.rfind("HTTP/1.1 ", 0) != 0 || std::atoi(answer.c_str() + 9) == 500)
    std::abort();
  return 0;
}
