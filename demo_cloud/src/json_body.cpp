/*
 * Turns request text into JSON in two passes: a flat scan bounds the nesting without recursion,
 * then the library parses, and either failure becomes a bad-request error.
 */
#include "json_body.h"

#include "request_context.h"

namespace demo {

bool JsonBody::depthWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char ch : text) {
    if (inString) {
      // In "a\"[" the character after the backslash is skipped, so the string stays open and the
      // bracket is not counted.
      if (escaped)
        escaped = false;
      else if (ch == '\\')
        escaped = true;
      else if (ch == '"')
        inString = false;
      continue;
    }
    if (ch == '"')
      inString = true;
    else if (ch == '[' || ch == '{') {
      // With limit 1, "[[" stops here at depth 2.
      if (++depth > limit)
        return false;
    } else if (ch == ']' || ch == '}')
      --depth;
  }
  return true;
}

nlohmann::json JsonBody::parse(const std::string &text) {
  if (!depthWithin(text, maxDepth))
    throw ApiError::badRequest("The body is nested too deeply.");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception &) {
    throw ApiError::badRequest("The body is not valid JSON.");
  }
}

} // namespace demo
