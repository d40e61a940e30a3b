#include "engine/json_text.h"

#include <fstream>
#include <sstream>

namespace eng {

namespace {

// The deepest nesting of [ and { outside strings; stops counting once past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json* out, std::string* error) {
  // The parser itself is iterative, but copying, comparing and loading a value recurse: a deep value
  // would overflow the stack there.
  if (NestingDepth(text, kMaxJsonNesting) > kMaxJsonNesting) {
    *error = "arrays and objects nested deeper than " + std::to_string(kMaxJsonNesting) + " levels";
    return false;
  }
  try {
    *out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::out_of_range& e) {
    *error = std::string("number out of range (") + e.what() + ")";
    return false;
  } catch (const nlohmann::json::exception& e) {
    *error = std::string("malformed JSON: ") + e.what();
    return false;
  }
  return true;
}

bool ReadJsonFile(const std::string& path, nlohmann::json* out, std::string* error, bool* missing) {
  std::ifstream in(path, std::ios::binary);
  if (missing) *missing = !in;
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (!ParseJsonText(text.str(), out, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace eng
