// Sign-in, tokens, roles, company isolation and the envelope of refusals.
#include "raw_exchange.h"
#include "session.h"
#include "shared_cloud.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <memory>
#include <thread>

using nlohmann::json;

// Fixture for the sign-in and permission tests, which run against one shared cloud process.
// Records made by one test are therefore seen by the next, and tests look for particular names or
// ids rather than for exact totals.
class AccessTest : public SharedCloud<AccessTest> {
protected:

  // A session of that user; each user signs in once per run (each sign-in is a slow password check).
  static Session signedIn(const std::string &domain, const std::string &user, const std::string &password) {
    Session s(*cloud, domain);
    // The key joins domain and user, because "owner" exists in both companies with a token of its
    // own. The reference lets the first sign-in fill the map entry in place.
    auto &token = tokens[domain + "/" + user];
    if (token.empty()) {
      const Reply r = s.signIn(user, password);
      EXPECT_TRUE(r.ok()) << user << ": " << r.raw;
      token = s.token();
    }
    // A cached token goes into a new Session each time, so a test may change its session without
    // touching another's.
    s.setToken(token);
    return s;
  }

  // Checks the common shape of a refusal: the given HTTP status, success false and a text message.
  // The ASSERT leaves just this helper when the body is no object, so the calling test goes on to
  // its next line.
  static void expectRefusal(const Reply &r, int status) {
    EXPECT_EQ(r.status, status) << r.raw;
    ASSERT_TRUE(r.body.is_object()) << r.raw;
    // The default is true, so a body without the success member fails the check too.
    EXPECT_EQ(r.body.value("success", true), false);
    EXPECT_TRUE(r.body.contains("message") && r.body["message"].is_string());
  }

  // Kept for the whole run. A test that ends a token must sign in for itself, or later tests would
  // get a dead token from here.
  static inline std::map<std::string, std::string> tokens;
};

TEST_F(AccessTest, SignInGivesTokenAndTheUserWithRoleAndCompany) {
  Session s(*cloud, "demo-cafe");
  const Reply r = s.signIn("owner", "owner123");
  ASSERT_TRUE(r.ok()) << r.raw;
  EXPECT_EQ(r.data()["token"].get<std::string>().size(), 64u);
  const json &user = r.data()["user"];
  EXPECT_EQ(user["role"]["name"], "owner");
  EXPECT_EQ(user["company"]["type"], "cafe");
  EXPECT_EQ(user["userName"], "owner");

  // The new token is used at once to read the same user back, which shows that it is accepted and
  // not merely well formed.
  const Reply me = s.get(Service::Auth, "user/" + user["uuid"].get<std::string>());
  ASSERT_TRUE(me.ok()) << me.raw;
  EXPECT_EQ(me.data()["uuid"], user["uuid"]);
}

TEST_F(AccessTest, RefusedSignInsAnswerSuccessFalseAndNoToken) {
  struct Case {
    const char *domain, *user, *password;
  };
  // the last: a user of the café does not exist in the shop
  for (const Case &c : {Case{"demo-cafe", "owner", "wrong"}, Case{"demo-cafe", "nobody", "owner123"},
                        Case{"demo-store", "waiter1", "waiter123"}}) {
    Session s(*cloud, c.domain);
    const Reply r = s.signIn(c.user, c.password);
    // A failed sign-in is an ordinary answer with status 200, unlike the other refusals here, so
    // expectRefusal does not fit. The message is the same for a wrong password and for an unknown
    // user, so it does not tell which of the two was wrong.
    EXPECT_EQ(r.status, 200) << c.user;
    EXPECT_EQ(r.body.value("success", true), false) << c.user;
    EXPECT_EQ(r.body.value("message", ""), "wrong username or password");
    EXPECT_TRUE(s.token().empty());
  }
}

TEST_F(AccessTest, SignInBodyIsValidated) {
  Session s(*cloud, "demo-cafe");
  // A body that parses but lacks a field gets 422 and names the field; the body below that does
  // not parse at all gets 400.
  const Reply missing = s.call(Service::Auth, "POST", "auth/login", json{{"username", "owner"}});
  expectRefusal(missing, 422);
  EXPECT_TRUE(missing.body["errors"].contains("password"));
  expectRefusal(s.raw(Service::Auth, "POST", "auth/login", "{not json", "application/json"), 400);
}

TEST_F(AccessTest, MissingUnknownAndEndedTokensAre401) {
  Session none(*cloud, "demo-cafe");
  expectRefusal(none.get(Service::Warehouse, "products?type=2"), 401);
  Session forged(*cloud, "demo-cafe");
  // As long as a real token, which has 64 characters, so the refusal comes from the token being
  // unknown and not from its length.
  forged.setToken(std::string(64, 'a'));
  expectRefusal(forged.get(Service::Auth, "branch"), 401);

  // Signs in directly and not through signedIn, because the logout below would otherwise end the
  // token that other tests share. The list is read before and after, so the 401 can be put down to
  // the logout.
  Session s(*cloud, "demo-cafe");
  ASSERT_TRUE(s.signIn("admin", "admin123").ok());
  ASSERT_TRUE(s.get(Service::Crm, "client/list").ok());
  ASSERT_TRUE(s.call(Service::Auth, "POST", "auth/logout").ok());
  expectRefusal(s.get(Service::Crm, "client/list"), 401);
}

TEST_F(AccessTest, TokensExpire) {
  // Long enough for the first request to come in time on a busy machine (a sign-in hashes the
  // password), short enough to wait out.
  DemoCloudProcess shortLived({"--no-simulator", "--token-ttl", "5"});
  Session s(shortLived, "demo-store");
  ASSERT_TRUE(s.signIn("owner", "owner123").ok());
  ASSERT_TRUE(s.get(Service::Queue, "services").ok());
  // 6.2 seconds is past the 5 second lifetime with more than a second to spare.
  std::this_thread::sleep_for(std::chrono::milliseconds(6200));
  expectRefusal(s.get(Service::Queue, "services"), 401);
}

// One table of user, request and expected status. The bodies are valid on purpose: the department,
// invoice and user bodies each succeed for one role and are refused for another, so a 403 comes
// from the role and not from the content.
TEST_F(AccessTest, RolesAreRefusedWhatTheyMayNotDo) {
  const json department{{"name_uz", "X"}, {"name_ru", "X"}, {"name_en", "X"}, {"filial_id", 1}};
  const json invoice{{"total_sum", 10}, {"provider_id", 1},
                     {"products", {{{"product_id", 1}, {"price", 10}, {"amount", 1}, {"type", nullptr}}}}};
  const json user{{"userName", "new.one"}, {"password", "secret1"}, {"passwordConfirm", "secret1"},
                  {"firstName", "A"},      {"surname", "B"},        {"role", "cashier"},
                  {"branchId", 1},         {"phoneNumber", "998901112233"}};
  struct Case {
    const char *user, *password;
    Service service;
    const char *method, *path;
    json body;
    int status;
  };
  // The rows run in order and the accepted ones really create records in the shared cloud. The
  // user body succeeds once, for the admin in the last row; the manager's attempt with the same
  // body comes earlier and must have created nothing.
  const Case cases[] = {
      {"manager", "manager123", Service::Auth, "POST", "user", user, 403},
      {"manager", "manager123", Service::Auth, "GET", "user", nullptr, 403},
      {"manager", "manager123", Service::Auth, "POST", "company/company_settings", json{{"key", "percent"}, {"value", "5"}}, 403},
      {"manager", "manager123", Service::Auth, "POST", "branch", json{{"nameUz", "a"}, {"nameRu", "a"}, {"nameEng", "a"}}, 403},
      {"manager", "manager123", Service::Warehouse, "POST", "departments", department, 200},
      {"cashier1", "cashier123", Service::Warehouse, "POST", "departments", department, 403},
      {"cashier1", "cashier123", Service::WarehouseV2, "POST", "invoices/products", invoice, 403},
      {"waiter1", "waiter123", Service::Order, "POST", "fast-access", json{{"filial_id", 1}, {"products", json::array()}}, 403},
      {"purchaser", "purchaser123", Service::WarehouseV2, "POST", "invoices/products", invoice, 200},
      {"purchaser", "purchaser123", Service::WarehouseV2, "PUT", "invoices/accept?accept=1&invoice_id=1", nullptr, 403},
      {"admin", "admin123", Service::Auth, "POST", "user", user, 200},
  };
  for (const Case &c : cases) {
    Session s = signedIn("demo-cafe", c.user, c.password);
    // A nullptr body turns into JSON null, which here means a request sent without a body.
    const Reply r = c.body.is_null() ? s.call(c.service, c.method, c.path) : s.call(c.service, c.method, c.path, c.body);
    EXPECT_EQ(r.status, c.status) << c.user << ' ' << c.method << ' ' << c.path << ": " << r.raw.substr(0, 300);
    if (c.status == 403)
      expectRefusal(r, 403);
  }
}

// An admin may manage users, yet may neither delete nor demote the owner, and may not delete its
// own account.
TEST_F(AccessTest, OwnersAreProtected) {
  Session admin = signedIn("demo-store", "admin", "admin123");
  const json users = admin.list(Service::Auth, "user");
  std::string ownerUuid, adminUuid;
  // The uuids are made by the server, so they are looked up: the owner by role and the admin by
  // user name.
  for (const auto &u : users) {
    if (u["role"]["name"] == "owner")
      ownerUuid = u["uuid"];
    if (u["userName"] == "admin")
      adminUuid = u["uuid"];
  }
  ASSERT_FALSE(ownerUuid.empty());
  expectRefusal(admin.call(Service::Auth, "DELETE", "user/" + ownerUuid, json{{"domain", "demo-store"}}), 403);
  expectRefusal(admin.call(Service::Auth, "PUT", "user/" + ownerUuid,
                           json{{"userName", "owner"}, {"firstName", "A"}, {"surname", "B"}, {"role", "cashier"},
                                {"phoneNumber", "1"}}),
                403);
  // Deleting oneself is answered with 422 and not 403: the role may delete users, but not this
  // one.
  expectRefusal(admin.call(Service::Auth, "DELETE", "user/" + adminUuid, json{{"domain", "demo-store"}}), 422);
}

// Tries to cross from the café to the store in three ways: by a foreign id under the café's own
// path, by naming the other company, and by changing the store's records. The status tells the
// cases apart: 404 where the record or company is not found, 403 where another company is named.
TEST_F(AccessTest, ATokenNeverReachesAnotherCompany) {
  Session cafe = signedIn("demo-cafe", "owner", "owner123");
  // Signed in here and not through signedIn, because the company id is taken from the sign-in
  // reply.
  Session store(*cloud, "demo-store");
  const Reply storeSignIn = store.signIn("owner", "owner123");
  ASSERT_TRUE(storeSignIn.ok());
  const int64_t storeCompany = storeSignIn.data()["user"]["company"]["id"];
  const int64_t storeProduct = store.list(Service::Warehouse, "products?type=2").at(0)["id"];

  // The store's record through the café's own path is simply not there.
  expectRefusal(cafe.get(Service::Warehouse, "products/" + std::to_string(storeProduct)), 404);
  // Naming the other company in the path or in the query is refused.
  Session cross(*cloud, "demo-cafe");
  // The café's valid token is paired with the store's name, so the refusal is about the company
  // and not about the sign-in.
  cross.setToken(cafe.token());
  cross.nameDomain("demo-store");
  expectRefusal(cross.get(Service::Warehouse, "products?type=2"), 403);
  expectRefusal(cross.get(Service::Crm, "client/list"), 403);
  expectRefusal(cross.call(Service::Order, "POST", "fast-access", json{{"filial_id", 4}, {"products", json::array()}}), 403);
  // A company that does not exist gives 404, where an existing foreign one gives 403.
  Session unknown(*cloud, "demo-cafe");
  unknown.setToken(cafe.token());
  unknown.nameDomain("no-such-company");
  expectRefusal(unknown.get(Service::Warehouse, "products?type=2"), 404);
  // The other company's record cannot be changed through ids either.
  httplib::MultipartFormDataItems company = {{"id", std::to_string(storeCompany), "", ""},
                                             {"name", "Taken over", "", ""},
                                             {"address", "x", "", ""},
                                             {"inn", "1", "", ""},
                                             {"type", "store", "", ""}};
  expectRefusal(cafe.multipart(Service::Auth, "company/" + std::to_string(storeCompany), company, {}, "PUT"), 403);
  const json storeBranches = store.list(Service::Auth, "branch");
  // A store branch addressed under the café's path looks just like a missing one, as the product
  // did above.
  expectRefusal(cafe.call(Service::Auth, "PUT", "branch/" + std::to_string(storeBranches[0]["id"].get<int64_t>()),
                          json{{"nameUz", "a"}, {"nameRu", "a"}, {"nameEng", "a"}}),
                404);
}

// Sends one text per row that is too long, plus one long text that must pass, and expects 422 with
// the field named in errors.
TEST_F(AccessTest, TextsPastTheirLengthAreRefusedNamingTheField) {
  Session s = signedIn("demo-cafe", "owner", "owner123");
  const std::string longName(300, 'x');
  std::string cyrillic;
  for (int i = 0; i < 200; ++i)
    cyrillic += "Ж"; // 200 letters, 400 bytes: counted as letters
  struct Case {
    Service service;
    const char *path;
    json body;
    const char *field; // empty: accepted
  };
  // The first two rows belong together: 300 Latin letters are refused while 200 Cyrillic ones, 400
  // bytes in UTF-8, are accepted, so a limit counted in bytes would show up here. The settings
  // value has 1048576 characters and must still reach the field check, giving 422 and not 413. In
  // the attributes row the second of two values is too long, and the error names the whole list.
  const Case cases[] = {
      {Service::Warehouse, "measurements", json{{"name_uz", longName}, {"name_ru", "kg"}, {"name_en", "kg"}}, "name_uz"},
      {Service::Warehouse, "measurements", json{{"name_uz", cyrillic}, {"name_ru", "kg"}, {"name_en", "kg"}}, ""},
      {Service::Auth, "company/company_settings", json{{"key", "motto"}, {"value", std::string(1 << 20, 'v')}}, "value"},
      {Service::Warehouse, "providers",
       json{{"name_uz", "P"}, {"name_ru", "P"}, {"name_en", "P"}, {"phone", "998901112233"},
            {"address", "Tashkent"}, {"description", std::string(5000, 'd')}},
       "description"},
      {Service::Warehouse, "attributes", json{{"name", "Size"}, {"values", {"S", std::string(300, 'M')}}}, "values"},
  };
  for (const Case &c : cases) {
    const Reply r = s.call(c.service, "POST", c.path, c.body);
    // An empty field name marks the row that must be accepted.
    if (*c.field == 0) {
      EXPECT_TRUE(r.ok()) << c.path << ": " << r.raw.substr(0, 300);
      continue;
    }
    expectRefusal(r, 422);
    EXPECT_TRUE(r.body.value("errors", json::object()).contains(c.field)) << c.path << ": " << r.raw.substr(0, 300);
  }
}

TEST_F(AccessTest, InvalidBodiesAndMissingRecordsGetTheirEnvelope) {
  Session s = signedIn("demo-cafe", "owner", "owner123");
  // With just name_uz given, the answer must list both absent names at once, each with an array of
  // messages, and leave out the one that was sent.
  const Reply invalid = s.call(Service::Warehouse, "POST", "measurements", json{{"name_uz", "kg"}});
  expectRefusal(invalid, 422);
  EXPECT_TRUE(invalid.body["errors"]["name_ru"].is_array());
  EXPECT_TRUE(invalid.body["errors"]["name_en"].is_array());
  EXPECT_FALSE(invalid.body["errors"].contains("name_uz"));

  expectRefusal(s.raw(Service::Warehouse, "POST", "measurements", "{\"name_uz\":", "application/json"), 400);
  expectRefusal(s.get(Service::Warehouse, "measurements/999999"), 404);
  expectRefusal(s.get(Service::Warehouse, "no-such-thing"), 404);
  // 11 MiB of spaces is no valid JSON either, so 413 instead of 400 shows that the size is judged
  // before the body is parsed.
  expectRefusal(s.raw(Service::Warehouse, "POST", "measurements", std::string(11 * 1024 * 1024, ' '), "application/json"),
                413);
}

namespace {
// A gzip stream of the text, as a client would send a compressed body.
std::string gzipped(const std::string &text) {
  // Zeroed because deflateInit2 reads the allocator fields, where null selects zlib's own
  // allocator.
  z_stream z{};
  // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead of
  // its own.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  // deflateBound gives the largest size the result can have, so a single deflate call with
  // Z_FINISH is enough and no loop is needed. It has to come after deflateInit2, since the bound
  // depends on those settings.
  std::string out(deflateBound(&z, text.size()), '\0');
  // The cast satisfies zlib's non-const pointer; deflate does not write to its input.
  z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef *>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // Cuts the buffer from the bound to the bytes really written.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}
} // namespace

// Sends a body with a length, in chunks, without a length and compressed, then reads the units
// back. The status alone would not prove that a refused body left nothing behind, so the list at
// the end settles it.
TEST_F(AccessTest, TheBodyLimitHoldsHoweverTheBodyIsSent) {
  Session s = signedIn("demo-cafe", "owner", "owner123");
  // Each body is valid JSON behind its padding: taken whole, it would make a unit.
  auto unit = [](const std::string &name, size_t padding) {
    return std::string(padding, ' ') + json{{"name_uz", name}, {"name_ru", name}, {"name_en", name}}.dump();
  };
  httplib::Client client(cloud->url("warehouse"));
  client.set_ca_cert_path(cloud->caFile().c_str());
  client.enable_server_certificate_verification(true);
  // The progress counter is shared, so copies of the provider callback still count together.
  auto sent = std::make_shared<size_t>(0);
  const std::string big = unit("sent-in-chunks", 11 * 1024 * 1024);
  // A content provider without a length makes the client use chunked transfer, so no header
  // announces the size.
  const auto chunked = client.Post("/demo-cafe/api/v1/measurements?domain=demo-cafe&lang=all",
                                   {{"Authorization", "bearer " + s.token()}},
                                   [&big, sent](size_t, httplib::DataSink &sink) {
                                     // Pieces of 65536 bytes: the 11 MiB of padding fill exactly
                                     // 176 of them, and the JSON text follows in a shorter last
                                     // one.
                                     const size_t n = std::min<size_t>(64 * 1024, big.size() - *sent);
                                     sink.write(big.data() + *sent, n);
                                     if ((*sent += n) == big.size())
                                       sink.done();
                                     return true;
                                   },
                                   "application/json");
  if (chunked) // else the server ended the connection while the body was still being sent
    EXPECT_GE(chunked->status, 400) << chunked->body.substr(0, 200);

  // Sent byte for byte; where the body is refused, only the head is sent, since the answer must come
  // before the body is read.
  auto request = [&](const std::string &headers, const std::string &body) {
    return "POST /demo-cafe/api/v1/measurements?domain=demo-cafe&lang=all HTTP/1.1\r\nHost: 127.0.0.1\r\n"
           "Authorization: bearer " + s.token() + "\r\nContent-Type: application/json\r\nConnection: close\r\n" +
           headers + "\r\n" + body;
  };
  const std::string plain = unit("sent-with-its-length", 0);
  // The spaces shrink to a tiny fraction of 11 MiB, so the Content-Length of this request looks
  // harmless and the limit on it alone would let the body in.
  const std::string bomb = gzipped(unit("sent-compressed", 11 * 1024 * 1024));
  struct Case {
    const char *what;
    std::string request;
    int status;
  };
  // The first row is the control: the same head with a small body is accepted, so the other rows
  // fail because of how the body is sent. A body without a stated length gets 411, and a
  // compressed one gets 415 whatever its size.
  const Case cases[] = {
      {"with its length", request("Content-Length: " + std::to_string(plain.size()) + "\r\n", plain), 200},
      {"in chunks", request("Transfer-Encoding: chunked\r\n", ""), 411},
      {"without a length", request("", ""), 411},
      {"compressed", request("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) + "\r\n", bomb),
       415},
  };
  for (const Case &c : cases) {
    const std::string answer = rawExchange(cloud->url("warehouse"), cloud->caFile(), c.request);
    EXPECT_EQ(rawStatus(answer), c.status) << c.what << ": " << answer.substr(0, 300);
  }
  // The name of the accepted unit must be in the list, which also proves that the list would show
  // the refused ones if they had been stored.
  std::vector<std::string> names;
  for (const auto &u : s.list(Service::Warehouse, "measurements"))
    names.push_back(u["name_en"].get<std::string>());
  EXPECT_NE(std::find(names.begin(), names.end(), "sent-with-its-length"), names.end());
  for (const char *refused : {"sent-in-chunks", "sent-compressed"})
    EXPECT_EQ(std::find(names.begin(), names.end(), refused), names.end()) << refused;
}
