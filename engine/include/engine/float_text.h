// SPDX-License-Identifier: MIT
#pragma once
// 32-bit floats as text: the shortest spelling that reads back as the same float (1.3, not
// 1.2999999523), and a strict reader. std::to_chars and std::from_chars do both where the standard
// library has them for floats; libc++ before 14 (emscripten's) has not and uses the portable pair.
#include <string>
#include <string_view>

namespace eng {

/// The shortest text that reads back as `v`, fixed or scientific (`1e-05`), whichever is shorter,
/// as std::to_chars(float) writes it; "inf", "-inf", "nan" for the non-finite.
std::string ShortestFloatText(float v);
/// Reads all of `text` as a float ("1.5", "-2e3", "inf"; no spaces, '+' or hexadecimal); false when
/// it is not one or is out of range.
bool ParseFloatText(std::string_view text, float* out);

namespace detail {
/// The same two made from printf and strtof, for standard libraries without float charconv; tested
/// against the standard ones where those exist.
std::string PortableShortestFloatText(float v);
bool PortableParseFloatText(std::string_view text, float* out);
}  // namespace detail

}  // namespace eng
