// SPDX-License-Identifier: MIT
#pragma once
// A dropped spinner: turns at a random speed and removes itself after three seconds.
#include <cstdint>

#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class Rotations : public eng::Behaviour {
 public:
  int32_t speedRotation = 0;  ///< degrees/s, drawn from 270..799 when created

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<Rotations>& t);
};

}  // namespace bibo
