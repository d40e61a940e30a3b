// SPDX-License-Identifier: MIT
// Float spelling and reading: the portable pair (the browser build's, whose libc++ has no float
// charconv) must write and read exactly what std::to_chars and std::from_chars do on the desktop.
#include "engine/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Copies the bytes with memcpy because reading a uint32_t through a float pointer would break the
// aliasing rules. For example, 0x3f800000 comes back as 1.0f.
float FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float. It
// adds no terminating zero, so the string is built from buf up to end.
std::string StandardText(float v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, end);
}

TEST(FloatText, SpellingsOfTheValuesTheAppWrites) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1.3f, "1.3"},          {0.1f, "0.1"},      {0.0123f, "0.0123"}, {0.0f, "0"},
               {-0.0f, "-0"},          {60.0f, "60"},      {-2.5f, "-2.5"},     {1e-5f, "1e-05"},
               {120000.0f, "120000"},  {1e7f, "1e+07"},    {123456792.0f, "123456792"},
               {3.4028235e38f, "3.4028235e+38"},            {1e-45f, "1e-45"},
               {std::numeric_limits<float>::infinity(), "inf"}, {-std::numeric_limits<float>::infinity(), "-inf"}};
  for (const Case& c : cases) {
    EXPECT_EQ(eng::ShortestFloatText(c.value), c.text);
    EXPECT_EQ(eng::detail::PortableShortestFloatText(c.value), c.text);
  }
  EXPECT_EQ(eng::detail::PortableShortestFloatText(std::nanf("")), "nan");
}

TEST(FloatText, PortableSpellingMatchesToCharsAcrossAllMagnitudes) {
  // Every power of two and its neighbours (where the gap below is half the gap above), then a sweep
  // over the whole range of bit patterns.
  int mismatches = 0;
  auto check = [&](float v) {
    if (!std::isfinite(v)) return;
    const std::string want = StandardText(v), got = eng::detail::PortableShortestFloatText(v);
    // Counting goes on after the tenth mismatch but printing stops, so a broad break does not
    // flood the log and the last check still gives the total.
    if (want != got && ++mismatches <= 10) ADD_FAILURE() << "bits " << std::hex << [&] {
        uint32_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
      }() << ": to_chars '" << want << "', portable '" << got << "'";
  };
  // Exponent 255 is left out because it holds only the infinities and NaN. Exponent 0 with
  // mantissa 1 is the smallest subnormal.
  for (uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (uint32_t mantissa : {0u, 1u, 2u, 0x7ffffeu, 0x7fffffu}) {
      check(FromBits(exponent << 23 | mantissa));
      check(FromBits(0x80000000u | exponent << 23 | mantissa));
    }
  }
  // The counter has 64 bits because a 32-bit one would wrap before reaching the bound and loop
  // forever. The step gives about 215,000 patterns.
  for (uint64_t bits = 0; bits < 0x100000000u; bits += 20011) check(FromBits(static_cast<uint32_t>(bits)));
  EXPECT_EQ(mismatches, 0);
}

TEST(FloatText, ReadingAcceptsWhatFromCharsAcceptsAndNothingElse) {
  const char* texts[] = {"1.5",  "-2e3", "0",    "-0",   ".5",    "5.",     "1e-05", "3.4028235e+38", "inf",
                         "-inf", "nan",  "",     "-",    ".",     " 1",     "1 ",    "+1",    "0x10",
                         "1e",   "1.2.3", "abc", "1e99", "1e-99", "12px",   "1,5"};
  for (const char* text : texts) {
    const std::string_view t(text);
    float standard = 7.0f, portable = 7.0f;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), standard);
    // from_chars succeeds on a prefix: "12px" gives 12 with end at the 'p'. Only a text used up to
    // its end counts as read.
    const bool standardOk = ec == std::errc() && end == t.data() + t.size();
    const bool portableOk = eng::detail::PortableParseFloatText(t, &portable);
    EXPECT_EQ(portableOk, standardOk) << "'" << text << "'";
    EXPECT_EQ(eng::ParseFloatText(t, &standard), standardOk) << "'" << text << "'";
    // NaN is left out because it never equals itself.
    if (standardOk && portableOk && !std::isnan(standard)) {
      EXPECT_EQ(portable, standard) << "'" << text << "'";
    }
  }
}

}  // namespace
