#pragma once

#include <httplib.h>

#include <string>

namespace demo {

// The online product database: product data by EAN code for a bearer token, with pictures it serves
// itself. It knows a few dozen codes (listed in the README).
class ProductDatabase {
public:
  ProductDatabase(std::string token, std::string baseUrl);
  void install(httplib::Server &server);

  static std::string knownCode(size_t index);
  static size_t knownCount();

private:
  std::string token_;
  std::string baseUrl_;
};

} // namespace demo
