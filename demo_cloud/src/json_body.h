#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace demo {

// Reads a request body as JSON. Bodies come from anyone: one nested deeper than any record the
// services take is refused before it is parsed, because writing such a value out again (or freeing
// it) recurses once per level and a few hundred thousand levels end the process.
class JsonBody {
public:
  static constexpr int maxDepth = 32;

  // The parsed body; a text that is not JSON or is nested too deeply is refused with 400.
  static nlohmann::json parse(const std::string &text);
  // Whether no array or object in the text lies deeper than `limit`; brackets inside strings do not count.
  static bool depthWithin(std::string_view text, int limit);
};

} // namespace demo
