// SPDX-License-Identifier: MIT
#include "minigames/rotations.h"

#include "engine/engine.h"
#include "minigames/spin_spinner.h"

namespace bibo {

namespace {
// Gives a dropped spinner one random whole-number speed in Awake and books its removal there too,
// so Update has nothing to count and just turns the object by that speed every frame.
constexpr int32_t kSlowest = 270;      // degrees/s, included
constexpr int32_t kFastestBound = 800;  // excluded
constexpr float kLifetime = 3.0f;       // s
}  // namespace

void Rotations::Describe(eng::TypeBuilder<Rotations>& t) { t.Field("speedRotation", &Rotations::speedRotation); }

void Rotations::Awake() {
  speedRotation = engine().random().Range(kSlowest, kFastestBound);
  engine().Destroy(&object(), kLifetime);
}

void Rotations::Update() { TurnForFrame(object(), speedRotation); }

ENG_REGISTER_COMPONENT(Rotations)

}  // namespace bibo
