// SPDX-License-Identifier: MIT
#pragma once
// Sums of stored integers: a stored value may be anything a file held (a balance near INT_MAX), so a
// sum stops at the ends of the 32-bit range instead of wrapping to the opposite sign.
#include <cstdint>
#include <limits>

namespace bibo {

/// a + b, held to INT32_MIN..INT32_MAX.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

/// a - b, held to INT32_MIN..INT32_MAX.
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
  int32_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

}  // namespace bibo
