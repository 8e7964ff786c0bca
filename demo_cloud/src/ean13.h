#pragma once

#include <cstdint>
#include <string>

namespace demo {

// EAN-13 codes for the demo catalog: twelve digits and their check digit.
class Ean13 {
public:
  static std::string make(const std::string &twelveDigits);
  static std::string make(int64_t prefix, int64_t number, int numberDigits);
  static bool isValid(const std::string &code);
};

} // namespace demo
