// SPDX-License-Identifier: MIT
#pragma once
// Deterministic random draws for a given seed.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  /// A float between the bounds, both included.
  float Range(float min, float max);
  /// An integer from `min` included to `max` excluded (min when the range is empty).
  int Range(int min, int max);

 private:
  std::mt19937 gen_;
};

}  // namespace eng
