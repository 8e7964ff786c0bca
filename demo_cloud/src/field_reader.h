#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace demo {

// Reads the members of a body and gathers the validation errors of all of them, so a 422 answer
// names every faulty field at once. Numbers are accepted as JSON numbers or as texts holding a
// number, because multipart forms carry only texts.
//
// Every text has a length limit (counted in letters, not bytes) and every number a bound, since each
// value is stored and sent again in every list: a megabyte name or an amount of 1e300 would make
// every later answer huge or unreadable.
class FieldReader {
public:
  static constexpr size_t textLimit = 255;
  static constexpr size_t longTextLimit = 2000; // comments, descriptions, addresses, setting values
  static constexpr double numberLimit = 1e12;    // any amount, price or percent
  static constexpr double sumLimit = 1e15;       // any total computed from them

  explicit FieldReader(const nlohmann::json &source);

  std::string text(const std::string &key);                      // required, not empty
  std::optional<std::string> optText(const std::string &key);    // absent, null or "" -> none
  std::optional<double> real(const std::string &key, bool required = true);
  std::optional<int64_t> integer(const std::string &key, bool required = true);
  std::optional<bool> boolean(const std::string &key, bool required = true);
  const nlohmann::json *array(const std::string &key, bool required = true);

  // Refuses a computed total that is not finite or past any sum of money.
  void checkSum(const std::string &key, double sum);
  // Refuses a text past the limit of its field; answers whether it fits.
  bool checkLength(const std::string &key, const std::string &text);

  void fail(const std::string &key, const std::string &message);
  bool hasErrors() const { return !errors_.empty(); }
  // Throws the 422 answer when any member was refused.
  void check() const;

  static std::optional<double> toReal(const nlohmann::json &value);
  static std::optional<int64_t> toInteger(const nlohmann::json &value);
  static size_t letters(const std::string &text);
  static size_t limitFor(const std::string &key);

private:
  const nlohmann::json *member(const std::string &key) const;

  const nlohmann::json &source_;
  nlohmann::json errors_ = nlohmann::json::object();
};

} // namespace demo
