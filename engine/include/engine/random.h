// SPDX-License-Identifier: MIT
#pragma once
// Deterministic random draws for a given seed.
#include <cstdint>
#include <memory>

namespace eng {

class Random {
 public:
  explicit Random(uint32_t seed = 1);
  ~Random();
  Random(const Random&) = delete;
  Random& operator=(const Random&) = delete;
  void Seed(uint32_t seed);
  /// A float between the bounds, both included.
  float Range(float min, float max);
  /// An integer from `min` included to `max` excluded (min when the range is empty).
  int Range(int min, int max);

 private:
  struct Generator;  // a Mersenne twister; <random> stays out of the headers behaviours include
  std::unique_ptr<Generator> gen_;
};

}  // namespace eng
