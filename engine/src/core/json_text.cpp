// SPDX-License-Identifier: MIT
#include "engine/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// The deepest nesting of [ and { outside strings; stops counting once past `limit`. It runs before
// every parse, so it skips strings with memchr and the rest with a table of the bytes that matter.
int NestingDepth(std::string_view text, int limit) {
  static constexpr auto kMatters = [] {
    std::array<bool, 256> m{};
    for (unsigned char c : {'"', '[', '{', ']', '}'}) m[c] = true;
    return m;
  }();
  int depth = 0, deepest = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    char c = *p++;
    if (!kMatters[static_cast<unsigned char>(c)]) continue;
    if (c == '"') {
      // A quote ends the string unless an odd run of backslashes comes right before it.
      for (;;) {
        const char* q = static_cast<const char*>(std::memchr(p, '"', static_cast<size_t>(end - p)));
        if (!q) return deepest;
        const char* b = q;
        while (b > p && b[-1] == '\\') --b;
        p = q + 1;
        if ((q - b) % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else {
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

bool ReadTextFile(const std::string& path, std::string* out, std::string* error, bool* missing, size_t most) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (missing) *missing = fd < 0;
  if (fd < 0) {
    *error = path + ": cannot be read";
    return false;
  }
  struct stat info {};
  std::string text;
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  bool tooLarge = regular && static_cast<unsigned long long>(info.st_size) > most;
  if (regular && !tooLarge) {
    // Room for the file and one byte more, which shows it grew; one that grows while it is read is
    // read on to one byte past the limit at most. (Room for the limit itself is megabytes to clear.)
    text.resize(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    for (ssize_t n;;) {
      if (got == text.size()) {
        if (got > most) break;
        text.resize(std::min(2 * got, most + 1));
      }
      if ((n = ::read(fd, text.data() + got, text.size() - got)) == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    tooLarge = got > most;
  }
  ::close(fd);
  if (!regular) {
    *error = path + ": not a regular file (a folder, FIFO or device is not read)";
    return false;
  }
  if (tooLarge) {
    *error = path + ": larger than " + std::to_string(most) + " bytes";
    return false;
  }
  *out = std::move(text);
  return true;
}

bool ReadJsonFile(const std::string& path, nlohmann::json* out, std::string* error, bool* missing, size_t most) {
  std::string text;
  if (!ReadTextFile(path, &text, error, missing, most)) return false;
  if (!ParseJsonText(text, out, error)) {
    *error = path + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace eng
