/*
 * Reads typed values out of a JSON object and records problems under the field's key instead of
 * stopping at the first. The readers go through member(), which decides what counts as missing,
 * and then convert and limit the value. After a failure they return an empty value, so callers
 * read all fields, call check() and only then use the results.
 */
#include "field_reader.h"

#include "request_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace demo {

// Keeps a reference, not a copy, so the source must live as long as fields are read from it.
FieldReader::FieldReader(const nlohmann::json &source) : source_(source) {}

// Treats absent, null and empty text alike as missing, because a form cannot send null. A source
// that is not an object has no members, so its required fields are reported as missing.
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
  // The JSON object keeps its keys sorted, so the headline message belongs to the alphabetically
  // first faulty field, not to the one read first.
  const std::string first = errors_.begin().value().front().get<std::string>();
  throw ApiError(422, first, errors_);
}

size_t FieldReader::letters(const std::string &text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char ch) {
    // Counting the bytes that start a character gives the letters: a Cyrillic letter takes two
    // bytes but counts once.
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; // UTF-8 continuation bytes
  }));
}

size_t FieldReader::limitFor(const std::string &key) {
  static const std::set<std::string> longTexts{"comment", "description", "address", "value", "path"};
  return longTexts.count(key) ? longTextLimit : textLimit;
}

bool FieldReader::checkLength(const std::string &key, const std::string &text) {
  const size_t limit = limitFor(key);
  // A text never has more letters than bytes, so the count is needed only when the byte size is
  // past the limit.
  if (text.size() <= limit || letters(text) <= limit)
    return true;
  fail(key, "The " + key + " field must not be longer than " + std::to_string(limit) + " characters.");
  return false;
}

void FieldReader::checkSum(const std::string &key, double sum) {
  // The finite test is needed for NaN, which compares false with any limit.
  if (!std::isfinite(sum) || std::fabs(sum) > sumLimit)
    fail(key, "The " + key + " is too large.");
}

// A JSON number is accepted and returned in its JSON spelling, so 12 becomes "12".
std::string FieldReader::text(const std::string &key) {
  const auto *v = member(key);
  if (!v) {
    fail(key, "The " + key + " field is required.");
    return {};
  }
  if (v->is_string())
    return checkLength(key, v->get_ref<const std::string &>()) ? v->get<std::string>() : std::string();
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
    return checkLength(key, v->get_ref<const std::string &>()) ? std::optional(v->get<std::string>()) : std::nullopt;
  if (v->is_number())
    return v->dump();
  fail(key, "The " + key + " field must be a text.");
  return std::nullopt;
}

std::optional<double> FieldReader::toReal(const nlohmann::json &value) {
  double out = 0;
  if (value.is_number()) {
    out = value.get<double>();
  } else if (value.is_string()) {
    const auto &s = value.get_ref<const std::string &>();
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up, so "12abc" is refused. from_chars also takes no leading
    // space or plus sign.
    if (ec != std::errc() || end != s.data() + s.size())
      return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars understands "inf" and "nan", which are refused here.
  if (!std::isfinite(out) || std::fabs(out) > numberLimit)
    return std::nullopt;
  return out;
}

std::optional<int64_t> FieldReader::toInteger(const nlohmann::json &value) {
  if (value.is_number_integer())
    return value.get<int64_t>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // Takes 5.0 as 5 and refuses 5.5. Below 9e15 a double still holds whole numbers exactly. The
    // text "5.0" is refused further down, as parsing stops at the point.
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

// With required false, a missing field gives no value and no error, but a malformed one is still
// recorded; hasErrors() tells the two apart.
std::optional<double> FieldReader::real(const std::string &key, bool required) {
  const auto *v = member(key);
  if (!v) {
    if (required)
      fail(key, "The " + key + " field is required.");
    return std::nullopt;
  }
  auto out = toReal(*v);
  if (!out)
    fail(key, "The " + key + " field must be a number of at most 1000000000000.");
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
  // Besides true and false, 0 and 1 are accepted as numbers or texts; 2 or "yes" is an error.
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

// Returns a pointer into the source, valid only while that lives. An empty list is accepted, and
// the elements are left for the caller to check.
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
