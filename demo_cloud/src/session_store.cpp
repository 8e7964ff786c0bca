/*
 * Issues, resolves and revokes sign-in tokens kept in the tokens table. issue and revoke run on
 * the caller's connection, while resolve opens its own read through db_. They meet on the same
 * digest: issue stores it, resolve looks it up and hands it back in AuthUser, and revoke takes
 * that digest, not the token itself.
 */
#include "session_store.h"

#include "database.h"
#include "time_text.h"

#include <sodium.h>

namespace demo {

namespace {
std::string hex(const unsigned char *data, size_t size) {
  std::string out(size * 2 + 1, '\0');
  // sodium_bin2hex also writes a terminating zero, so the buffer is one character longer than the
  // digits and pop_back drops it.
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.pop_back();
  return out;
}
} // namespace

SessionStore::SessionStore(Database &db, int ttlSeconds) : db_(db), ttlSeconds_(ttlSeconds) {}

std::string SessionStore::hashOf(const std::string &token) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char *>(token.data()), token.size());
  return hex(digest, sizeof digest);
}

std::string SessionStore::issue(Connection &conn, int64_t userId) {
  unsigned char raw[32];
  randombytes_buf(raw, sizeof raw);
  const std::string token = hex(raw, sizeof raw);
  const int64_t now = TimeText::now();
  conn.change("DELETE FROM tokens WHERE expires_at <= ?", now);
  conn.insert("INSERT INTO tokens (token_hash, user_id, expires_at) VALUES (?, ?, ?)", hashOf(token),
              userId, now + ttlSeconds_);
  return token;
}

std::optional<AuthUser> SessionStore::resolve(const std::string &token) {
  // 32 random bytes make 64 hex digits, so a text of another length cannot be an issued token and
  // needs no query.
  if (token.size() != 64)
    return std::nullopt;
  const std::string digest = hashOf(token);
  return db_.read([&](Connection &conn) -> std::optional<AuthUser> {
    auto st = conn.prepare(R"SQL(
      SELECT u.id, u.uuid, c.id, c.domain, r.name, u.branch_id FROM tokens t
      JOIN users u ON u.id = t.user_id JOIN companies c ON c.id = u.company_id
      JOIN roles r ON r.id = u.role_id WHERE t.token_hash = ? AND t.expires_at > ? AND u.deleted = 0)SQL");
    st.bind(digest, static_cast<int64_t>(TimeText::now()));
    if (!st.step())
      return std::nullopt;
    return AuthUser{st.integer(0), st.text(1), st.integer(2), st.text(3),
                    st.text(4), st.optInteger(5), digest};
  });
}

void SessionStore::revoke(Connection &conn, const std::string &tokenHash) {
  conn.change("DELETE FROM tokens WHERE token_hash = ?", tokenHash);
}

} // namespace demo
