// SPDX-License-Identifier: MIT
#include "engine/random.h"

#include <random>
#include <utility>

namespace eng {

// Draws floats and integers from one Mersenne Twister, so both kinds advance the same sequence and
// seeding restarts it.
struct Random::Generator {
  std::mt19937 twister;
};

Random::Random(uint32_t seed) : gen_(std::make_unique<Generator>(Generator{std::mt19937(seed)})) {}
Random::~Random() = default;

void Random::Seed(uint32_t seed) { gen_->twister.seed(seed); }

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits over [0, 1] inclusive, so both bounds can come up.
  uint32_t bits = gen_->twister() >> 8;
  float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
  return min + (max - min) * t;
}

int Random::Range(int min, int max) {
  // max is exclusive: (0, 3) gives 0, 1 or 2. An empty or reversed range returns min without
  // drawing.
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_->twister);
}

}  // namespace eng
