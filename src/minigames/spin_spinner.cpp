// SPDX-License-Identifier: MIT
#include "minigames/spin_spinner.h"

#include "engine/engine.h"

namespace bibo {

namespace {
// Holds a spinner's speed, raised step by step by Spin, set to zero by Stop and Awake and applied
// to the object in Update, with the stepping and the turning in free functions that the other
// spinners share.
constexpr int32_t kFirstSpeed = 300;  // degrees/s
constexpr int32_t kSpeedStep = 100;
constexpr int32_t kTopSpeed = 1500;
}  // namespace

int32_t NextSpinSpeed(int32_t current) {
  if (current == 0) return kFirstSpeed;
  if (current >= kTopSpeed) return kTopSpeed;
  return current + kSpeedStep;
}

void TurnForFrame(eng::Object& object, int32_t degreesPerSecond) {
  // Scaling by the frame's time keeps the turn independent of the frame rate: 300 degrees/s over
  // 0.02 s adds 6 degrees.
  object.SetLocalRotation(object.localRotation() + object.engine().time().deltaTime() * degreesPerSecond);
}

void SpinSpinner::Describe(eng::TypeBuilder<SpinSpinner>& t) {
  t.Field("speedRotation", &SpinSpinner::speedRotation);
  t.Handler("Spin", &SpinSpinner::Spin);
  t.Handler("Stop", &SpinSpinner::Stop);
}

void SpinSpinner::Awake() { speedRotation = 0; }
void SpinSpinner::Update() { TurnForFrame(object(), speedRotation); }
void SpinSpinner::Spin() { speedRotation = NextSpinSpeed(speedRotation); }
void SpinSpinner::Stop() { speedRotation = 0; }

ENG_REGISTER_COMPONENT(SpinSpinner)

}  // namespace bibo
