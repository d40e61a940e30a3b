// SPDX-License-Identifier: MIT
#pragma once
// A balloon's flight: rises while swaying left and right, and is removed once it is near the top.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace bibo {

class MoveUp : public eng::Behaviour {
 public:
  float speed = 0;      ///< world units/s
  eng::Vec2 targetPos;  ///< world point it heads for
  float time = 0.3f;    ///< s between two turns
  float timePass = 0;   ///< s left until the next turn
  bool isRight = true;  ///< heading to the right of where it turned

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<MoveUp>& t);
};

}  // namespace bibo
