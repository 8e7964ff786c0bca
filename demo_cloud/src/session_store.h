#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace demo {

class Database;
class Connection;

// Who a request comes from, as its token tells.
struct AuthUser {
  int64_t userId = 0;
  std::string uuid;
  int64_t companyId = 0;
  std::string domain;
  std::string role;
  std::optional<int64_t> branchId;
  std::string tokenHash;
};

// Bearer tokens: 256 random bits given to the client once; only their SHA-256 is kept, with the time
// they expire, so the data file holds nothing that signs anybody in.
class SessionStore {
public:
  SessionStore(Database &db, int ttlSeconds);

  std::string issue(Connection &conn, int64_t userId);
  std::optional<AuthUser> resolve(const std::string &token);
  void revoke(Connection &conn, const std::string &tokenHash);
  static std::string hashOf(const std::string &token);

private:
  Database &db_;
  int ttlSeconds_;
};

} // namespace demo
