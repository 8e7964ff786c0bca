#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace demo {

// Reads the members of a body and gathers the validation errors of all of them, so a 422 answer
// names every faulty field at once. Numbers are accepted as JSON numbers or as texts holding a
// number, because multipart forms carry only texts.
class FieldReader {
public:
  explicit FieldReader(const nlohmann::json &source);

  std::string text(const std::string &key);                      // required, not empty
  std::optional<std::string> optText(const std::string &key);    // absent, null or "" -> none
  std::optional<double> real(const std::string &key, bool required = true);
  std::optional<int64_t> integer(const std::string &key, bool required = true);
  std::optional<bool> boolean(const std::string &key, bool required = true);
  const nlohmann::json *array(const std::string &key, bool required = true);

  void fail(const std::string &key, const std::string &message);
  bool hasErrors() const { return !errors_.empty(); }
  // Throws the 422 answer when any member was refused.
  void check() const;

  static std::optional<double> toReal(const nlohmann::json &value);
  static std::optional<int64_t> toInteger(const nlohmann::json &value);

private:
  const nlohmann::json *member(const std::string &key) const;

  const nlohmann::json &source_;
  nlohmann::json errors_ = nlohmann::json::object();
};

} // namespace demo
