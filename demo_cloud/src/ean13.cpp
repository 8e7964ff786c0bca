/*
 * Builds and checks EAN-13 codes; both make functions and isValid rely on the same check digit.
 */
#include "ean13.h"

#include <cctype>
#include <stdexcept>

namespace demo {

namespace {
char checkDigit(const std::string &twelve) {
  int sum = 0;
  for (size_t i = 0; i < 12; ++i)
    sum += (twelve[i] - '0') * (i % 2 == 0 ? 1 : 3);
  // The outer remainder turns 10 into 0. For 290000000001 the sum is 2 + 27 + 3 = 32, giving 8.
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}
} // namespace

std::string Ean13::make(const std::string &twelveDigits) {
  if (twelveDigits.size() != 12)
    throw std::invalid_argument("EAN-13 needs twelve digits");
  return twelveDigits + checkDigit(twelveDigits);
}

// Longer numbers are not cut; unless prefix and padded number total twelve digits, make throws.
std::string Ean13::make(int64_t prefix, int64_t number, int numberDigits) {
  std::string digits = std::to_string(number);
  while (static_cast<int>(digits.size()) < numberDigits)
    digits.insert(digits.begin(), '0');
  return make(std::to_string(prefix) + digits);
}

bool Ean13::isValid(const std::string &code) {
  if (code.size() != 13)
    return false;
  for (char c : code)
    if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  return checkDigit(code.substr(0, 12)) == code[12];
}

} // namespace demo
