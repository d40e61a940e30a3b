// SPDX-License-Identifier: MIT
#include "engine/math.h"

#include <cmath>

namespace eng {

// Measures a vector and steps a point towards a target, landing on it once it is within maxDelta.
float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float len = Length(d);
  // The zero test matters for a negative maxDelta, which would otherwise reach a division by zero.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d * (maxDelta / len);
}

}  // namespace eng
