#include "field_reader.h"

#include "request_context.h"

#include <charconv>
#include <cmath>

namespace demo {

FieldReader::FieldReader(const nlohmann::json &source) : source_(source) {}

const nlohmann::json *FieldReader::member(const std::string &key) const {
  if (!source_.is_object())
    return nullptr;
  auto it = source_.find(key);
  if (it == source_.end() || it->is_null())
    return nullptr;
  if (it->is_string() && it->get_ref<const std::string &>().empty())
    return nullptr;
  return &*it;
}

void FieldReader::fail(const std::string &key, const std::string &message) {
  errors_[key].push_back(message);
}

void FieldReader::check() const {
  if (errors_.empty())
    return;
  const std::string first = errors_.begin().value().front().get<std::string>();
  throw ApiError(422, first, errors_);
}

std::string FieldReader::text(const std::string &key) {
  const auto *v = member(key);
  if (!v) {
    fail(key, "The " + key + " field is required.");
    return {};
  }
  if (v->is_string())
    return v->get<std::string>();
  if (v->is_number())
    return v->dump();
  fail(key, "The " + key + " field must be a text.");
  return {};
}

std::optional<std::string> FieldReader::optText(const std::string &key) {
  const auto *v = member(key);
  if (!v)
    return std::nullopt;
  if (v->is_string())
    return v->get<std::string>();
  if (v->is_number())
    return v->dump();
  fail(key, "The " + key + " field must be a text.");
  return std::nullopt;
}

std::optional<double> FieldReader::toReal(const nlohmann::json &value) {
  if (value.is_number())
    return value.get<double>();
  if (!value.is_string())
    return std::nullopt;
  const auto &s = value.get_ref<const std::string &>();
  double out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(out))
    return std::nullopt;
  return out;
}

std::optional<int64_t> FieldReader::toInteger(const nlohmann::json &value) {
  if (value.is_number_integer())
    return value.get<int64_t>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::floor(d) == d && std::fabs(d) < 9e15)
      return static_cast<int64_t>(d);
    return std::nullopt;
  }
  if (!value.is_string())
    return std::nullopt;
  const auto &s = value.get_ref<const std::string &>();
  int64_t out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || end != s.data() + s.size())
    return std::nullopt;
  return out;
}

std::optional<double> FieldReader::real(const std::string &key, bool required) {
  const auto *v = member(key);
  if (!v) {
    if (required)
      fail(key, "The " + key + " field is required.");
    return std::nullopt;
  }
  auto out = toReal(*v);
  if (!out)
    fail(key, "The " + key + " field must be a number.");
  return out;
}

std::optional<int64_t> FieldReader::integer(const std::string &key, bool required) {
  const auto *v = member(key);
  if (!v) {
    if (required)
      fail(key, "The " + key + " field is required.");
    return std::nullopt;
  }
  auto out = toInteger(*v);
  if (!out)
    fail(key, "The " + key + " field must be an integer.");
  return out;
}

std::optional<bool> FieldReader::boolean(const std::string &key, bool required) {
  const auto *v = member(key);
  if (!v) {
    if (required)
      fail(key, "The " + key + " field is required.");
    return std::nullopt;
  }
  if (v->is_boolean())
    return v->get<bool>();
  if (v->is_number_integer() && (v->get<int64_t>() == 0 || v->get<int64_t>() == 1))
    return v->get<int64_t>() == 1;
  if (v->is_string()) {
    const auto &s = v->get_ref<const std::string &>();
    if (s == "true" || s == "1")
      return true;
    if (s == "false" || s == "0")
      return false;
  }
  fail(key, "The " + key + " field must be true or false.");
  return std::nullopt;
}

const nlohmann::json *FieldReader::array(const std::string &key, bool required) {
  const auto *v = member(key);
  if (!v) {
    if (required)
      fail(key, "The " + key + " field is required.");
    return nullptr;
  }
  if (!v->is_array()) {
    fail(key, "The " + key + " field must be a list.");
    return nullptr;
  }
  return v;
}

} // namespace demo
