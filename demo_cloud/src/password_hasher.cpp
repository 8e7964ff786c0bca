/*
 * Turns a password into a libsodium argon2id string and checks a password against one; that string
 * carries its own salt and cost settings, so verify needs nothing else.
 */
#include "password_hasher.h"

#include <sodium.h>

#include <stdexcept>

namespace demo {

std::string PasswordHasher::hash(const std::string &password) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("out of memory while hashing a password");
  // libsodium ends the string with a zero byte.
  return out;
}

bool PasswordHasher::verify(const std::string &hash, const std::string &password) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

} // namespace demo
