// SPDX-License-Identifier: MIT
#include "stage/ballon_spwaner.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace bibo {

namespace {
// Picks balloon templates and positions from the engine's random generator and places copies in
// the scene. Both spawn methods draw the index first, then the coordinates, and leave the
// instantiating to Release. The order and number of draws decide what a given seed produces.
constexpr float kSingleY = -3.0f;
constexpr int kBurstCount = 20;
constexpr float kBurstMinY = -8.5f;
constexpr float kBurstMaxY = -2.5f;
}  // namespace

void BallonSpwaner::Describe(eng::TypeBuilder<BallonSpwaner>& t) {
  t.Field("ballonList", &BallonSpwaner::ballonList);
  t.Field("maxX", &BallonSpwaner::maxX);
  t.Field("minX", &BallonSpwaner::minX);
  t.Handler("SpawnBallon", &BallonSpwaner::SpawnBallon);
  t.Handler("SpawnMoreBallon", &BallonSpwaner::SpawnMoreBallon);
}

void BallonSpwaner::Release(int index, eng::Vec3 position) {
  // No range check here: callers must pass an index inside the list, which is why both return
  // early when it is empty.
  const eng::TemplatePtr& balloon = ballonList[static_cast<size_t>(index)];
  if (!balloon) {
    eng::LogWarning("BallonSpwaner: ballonList[" + std::to_string(index) + "] of " + object().path() + " is empty");
    return;
  }
  engine().Instantiate(*balloon, position);
}

void BallonSpwaner::SpawnBallon() {
  // Leaves before any draw, so an empty list does not advance the generator.
  if (ballonList.empty()) return;
  eng::Random& random = engine().random();
  int index = random.Range(0, static_cast<int>(ballonList.size()));
  float x = random.Range(minX, maxX);
  Release(index, {x, kSingleY, 0});
}

void BallonSpwaner::SpawnMoreBallon() {
  if (ballonList.empty()) return;
  eng::Random& random = engine().random();
  for (int i = 0; i < kBurstCount; ++i) {
    // Drawn one after the other in this order, so a seed always gives the same burst.
    int index = random.Range(0, static_cast<int>(ballonList.size()));
    float x = random.Range(minX, maxX);
    float y = random.Range(kBurstMinY, kBurstMaxY);
    // All three values are drawn before Release looks at the template, so an unset entry costs one
    // balloon but does not shift the rest of the burst.
    Release(index, {x, y, 0});
  }
}

ENG_REGISTER_COMPONENT(BallonSpwaner)

}  // namespace bibo
