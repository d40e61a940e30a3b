// SPDX-License-Identifier: MIT
#pragma once
// A spinner that turns at the speed its buttons give it: each Spin press speeds it up, Stop halts it.
#include <cstdint>

#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

/// The speed after one more spin press: 300 from rest, then 100 more per press up to 1500 degrees/s.
int32_t NextSpinSpeed(int32_t current);

class SpinSpinner : public eng::Behaviour {
 public:
  int32_t speedRotation = 0;  ///< degrees/s, counter-clockwise; 0 when created, whatever the scene holds

  void Spin();
  void Stop();

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<SpinSpinner>& t);
};

/// Turns `object` by `degreesPerSecond` for this frame's game time.
void TurnForFrame(eng::Object& object, int32_t degreesPerSecond);

}  // namespace bibo
