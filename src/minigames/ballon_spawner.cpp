// SPDX-License-Identifier: MIT
#include "minigames/ballon_spawner.h"

#include "engine/engine.h"

namespace bibo {

namespace {
// Starts a wave in the first frame that finds no object tagged "Balloon", using a counter that
// grows by one per wave until it is capped. Update makes the whole wave in one frame through
// SpawnBallon, which is also a handler and can add a balloon outside the waves. The templates must
// carry that tag, or every frame would start another wave.
constexpr int32_t kMaxWaveCounter = 15;  // a wave holds the counter plus one: at most 16 balloons
}  // namespace

void BallonSpawner::Describe(eng::TypeBuilder<BallonSpawner>& t) {
  t.Field("ballonList", &BallonSpawner::ballonList);
  t.Field("yLimitMax", &BallonSpawner::yLimitMax);
  t.Field("yLimitMin", &BallonSpawner::yLimitMin);
  t.Field("xLimits", &BallonSpawner::xLimits);
  t.Field("numBallonNext", &BallonSpawner::numBallonNext);
  t.Handler("SpawnBallon", &BallonSpawner::SpawnBallon);
}

void BallonSpawner::Update() {
  if (!engine().FindWithTag("Balloon")) {
    for (int32_t n = 0; n < numBallonNext + 1; ++n) SpawnBallon();
    ++numBallonNext;
  }
  // Counter 15 gives 16 balloons and rises to 16, and this brings it back to 15.
  if (numBallonNext >= kMaxWaveCounter) numBallonNext = kMaxWaveCounter;
}

void BallonSpawner::SpawnBallon() {
  if (ballonList.empty()) return;
  eng::Random& random = engine().random();
  float x = random.Range(-xLimits, xLimits);
  float y = random.Range(yLimitMin, yLimitMax);
  const eng::TemplatePtr& balloon = ballonList[static_cast<size_t>(random.Range(0, static_cast<int>(ballonList.size())))];
  if (balloon) engine().Instantiate(*balloon, {x, y, 0});
}

ENG_REGISTER_COMPONENT(BallonSpawner)

}  // namespace bibo
