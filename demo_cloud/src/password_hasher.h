#pragma once

#include <string>

namespace demo {

// Passwords are kept only as libsodium argon2id hashes.
class PasswordHasher {
public:
  static std::string hash(const std::string &password);
  static bool verify(const std::string &hash, const std::string &password);
};

} // namespace demo
