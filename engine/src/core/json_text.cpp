// SPDX-License-Identifier: MIT
#include "engine/json_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// The deepest nesting of [ and { outside strings; stops counting once past `limit`. It skips strings
// with memchr and the rest with a table of the bytes that matter.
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

// Reads the JSON the data files hold into the same values nlohmann's parser makes, in a third of the
// instructions: a stage parses its scene, templates and clips before its first frame. It gives up on
// whatever it does not take in itself (any error, nesting past the limit, a \u escape, a byte past ASCII,
// an integer of more than 18 digits, a number strtod does not read whole), and the text is then checked
// and read again by nlohmann's parser, so its values and its errors are the ones given.
class PlainJson {
 public:
  explicit PlainJson(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Parse(nlohmann::json& out) {
    SkipSpace();
    if (!Value(out)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  static constexpr auto kPlainInString = [] {
    std::array<bool, 256> m{};
    for (int c = 0x20; c < 0x80; ++c) m[c] = c != '"' && c != '\\';
    return m;
  }();

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  void SkipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Value(nlohmann::json& v) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(v);
      case '[': return Array(v);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        v = std::move(text);
        return true;
      }
      case 't': return Word("true") && (v = true, true);
      case 'f': return Word("false") && (v = false, true);
      case 'n': return Word("null") && (v = nullptr, true);
      default: return Number(v);
    }
  }

  bool Word(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool Object(nlohmann::json& v) {
    if (++depth_ > kMaxJsonNesting) return false;
    ++p_;
    v = nlohmann::json::object();
    auto& object = v.get_ref<nlohmann::json::object_t&>();
    SkipSpace();
    if (p_ < end_ && *p_ == '}') return ++p_, --depth_, true;
    for (std::string key;;) {
      if (p_ == end_ || *p_ != '"' || !String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // A key given twice keeps its last value, as with nlohmann's parser.
      if (!Value(object.try_emplace(std::move(key)).first->second)) return false;
      key.clear();
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') return ++p_, --depth_, true;
      if (*p_++ != ',') return false;
      SkipSpace();
    }
  }

  bool Array(nlohmann::json& v) {
    if (++depth_ > kMaxJsonNesting) return false;
    ++p_;
    v = nlohmann::json::array();
    auto& array = v.get_ref<nlohmann::json::array_t&>();
    SkipSpace();
    if (p_ < end_ && *p_ == ']') return ++p_, --depth_, true;
    for (;;) {
      if (!Value(array.emplace_back())) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') return ++p_, --depth_, true;
      if (*p_++ != ',') return false;
      SkipSpace();
    }
  }

  bool String(std::string& out) {
    ++p_;
    for (;;) {
      const char* start = p_;
      while (p_ < end_ && kPlainInString[static_cast<unsigned char>(*p_)]) ++p_;
      out.append(start, p_);
      if (p_ == end_) return false;
      char c = *p_++;
      if (c == '"') return true;
      if (c != '\\' || p_ == end_) return false;
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;
      }
    }
  }

  bool Number(nlohmann::json& v) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    if (*p_++ != '0')
      while (p_ < end_ && IsDigit(*p_)) ++p_;
    const char* integerEnd = p_;
    bool integer = true;
    if (p_ < end_ && *p_ == '.') {
      integer = false;
      if (++p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ < end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      integer = false;
      if (++p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ < end_ && IsDigit(*p_)) ++p_;
    }
    if (integer) {
      const char* digits = start + negative;
      if (integerEnd - digits > 18) return false;
      std::uint64_t x = 0;
      for (const char* d = digits; d < integerEnd; ++d) x = x * 10 + static_cast<std::uint64_t>(*d - '0');
      // nlohmann's parser keeps a negative integer signed and any other unsigned.
      if (negative) v = -static_cast<nlohmann::json::number_integer_t>(x);
      else v = static_cast<nlohmann::json::number_unsigned_t>(x);
      return true;
    }
    if (double x; QuickDecimal(start + negative, p_, &x)) {
      v = negative ? -x : x;
      return true;
    }
    char buffer[64];
    const size_t length = static_cast<size_t>(p_ - start);
    if (length >= sizeof buffer) return false;
    std::memcpy(buffer, start, length);
    buffer[length] = '\0';
    char* stop = nullptr;
    const double x = std::strtod(buffer, &stop);
    if (stop != buffer + length || !std::isfinite(x)) return false;
    v = x;
    return true;
  }

  // A decimal of at most 2^53 in its digits, times or over a power of ten up to 1e22: both are exact
  // doubles, so the one multiplication or division rounds as strtod does (Clinger's quick case). The
  // text between `p` and `end` is a number already checked, without its sign.
  static bool QuickDecimal(const char* p, const char* end, double* out) {
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t digits = 0;
    int count = 0, scale = 0;
    for (; p < end && IsDigit(*p); ++p) {
      if (++count > 19) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (p < end && *p == '.')
      for (++p; p < end && IsDigit(*p); ++p, --scale) {
        if (++count > 19) return false;
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      }
    if (p < end) {
      const bool down = *++p == '-';
      if (*p == '+' || *p == '-') ++p;
      int exponent = 0;
      for (; p < end; ++p) {
        if (exponent > 1000) return false;
        exponent = exponent * 10 + (*p - '0');
      }
      scale += down ? -exponent : exponent;
    }
    if (digits > (std::uint64_t{1} << 53) || scale < -22 || scale > 22) return false;
    const double mantissa = static_cast<double>(digits);
    *out = scale < 0 ? mantissa / kTens[-scale] : mantissa * kTens[scale];
    return true;
  }

  const char* p_;
  const char* const end_;
  int depth_ = 0;
};

}  // namespace

bool ParseJsonText(std::string_view text, nlohmann::json* out, std::string* error) {
  if (nlohmann::json value; PlainJson(text).Parse(value)) {
    *out = std::move(value);
    return true;
  }
  // Copying, comparing and loading a value recurse, and so does the quick reading, which stops at the
  // limit: a deep value would overflow the stack there (nlohmann's parser itself is iterative).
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
