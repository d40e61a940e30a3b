// SPDX-License-Identifier: MIT
#include "engine/float_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// libc++ declares float charconv only from version 14.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define ENG_FLOAT_CHARCONV 0
#else
#define ENG_FLOAT_CHARCONV 1
#endif

namespace eng {

namespace {

bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// `magnitude`, whose shortest decimal significand is `digits` times 10^exponent, written fixed when
// that is no longer than scientific.
std::string Spell(bool negative, float magnitude, std::string digits, int exponent) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string sci = digits.substr(0, 1);
  if (digits.size() > 1) sci.append(".").append(digits, 1);
  const int power = std::abs(exponent);  // at most 45 for a float
  sci += exponent < 0 ? "e-" : "e+";
  if (power < 10) sci += '0';
  sci += std::to_string(power);
  std::string fixed;
  const int n = static_cast<int>(digits.size());
  if (exponent < 0) {
    fixed.assign("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
  } else if (exponent + 1 >= n) {
    // Whole numbers are written out exactly, as to_chars does (134217728, not 134217730).
    char whole[48];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
    fixed = whole;
  } else {
    fixed = digits;
    fixed.insert(static_cast<size_t>(exponent + 1), 1, '.');
  }
  std::string text = negative ? "-" : "";
  return text.append(fixed.size() <= sci.size() ? fixed : sci);
}

}  // namespace

namespace detail {

std::string PortableShortestFloatText(float v) {
  if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  const bool negative = std::signbit(v);
  const float a = std::fabs(v);
  if (a == 0) return negative ? "-0" : "0";
  // For each length, printf's correctly rounded significand and its two neighbours: near a power of
  // two the gap below is half the gap above, so a neighbour can read back where the nearest does not.
  for (int precision = 1; precision <= 9; ++precision) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(a));
    const char* e = std::strchr(buf, 'e');
    std::string digits;
    for (const char* p = buf; p < e; ++p) {
      if (*p != '.') digits += *p;
    }
    const int exponent = std::atoi(e + 1);
    const uint64_t nearest = std::strtoull(digits.c_str(), nullptr, 10);
    const uint64_t limit = precision == 1 ? 10 : static_cast<uint64_t>(std::pow(10.0, precision));
    const uint64_t low = limit / 10;
    // The nearest (ties to even, as to_chars) first; when it misses, only the neighbour on the
    // far side of `a` can hit.
    for (uint64_t candidate : {nearest, nearest - 1, nearest + 1}) {
      // A neighbour that changes the number of digits is one of the next shorter or longer lengths.
      if (candidate < low || candidate >= limit) continue;
      char text[48];
      std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(candidate),
                    exponent - precision + 1);
      if (SameFloat(std::strtof(text, nullptr), a)) return Spell(negative, a, std::to_string(candidate), exponent);
    }
  }
  // Nine significant digits always read back.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.8e", static_cast<double>(a));
  std::string digits;
  const char* e = std::strchr(buf, 'e');
  for (const char* p = buf; p < e; ++p) {
    if (*p != '.') digits += *p;
  }
  return Spell(negative, a, digits, std::atoi(e + 1));
}

bool PortableParseFloatText(std::string_view text, float* out) {
  if (text.empty()) return false;
  // strtof also takes what from_chars refuses: leading spaces, '+', hexadecimal.
  const size_t start = text[0] == '-' ? 1 : 0;
  if (start >= text.size()) return false;
  const char c = text[start];
  if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N')) {
    return false;
  }
  if (text.size() > start + 1 && c == '0' && (text[start + 1] == 'x' || text[start + 1] == 'X')) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  *out = v;
  return true;
}

}  // namespace detail

std::string ShortestFloatText(float v) {
#if ENG_FLOAT_CHARCONV
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
#else
  return detail::PortableShortestFloatText(v);
#endif
}

bool ParseFloatText(std::string_view text, float* out) {
#if ENG_FLOAT_CHARCONV
  float v;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  *out = v;
  return true;
#else
  return detail::PortableParseFloatText(text, out);
#endif
}

}  // namespace eng
