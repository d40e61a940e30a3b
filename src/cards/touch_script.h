// SPDX-License-Identifier: MIT
#pragma once
// Moves the letter and number scenes' touch marker to where a touch begins (above the buttons' band)
// and parks it when the touch ends.
#include "cards/touch_mover.h"
#include "cards/touch_point.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class TouchScript : public TouchMover {
 public:
  eng::Ref<TouchPoint> touchPointScript;  ///< of "TouchCircle"

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<TouchScript>& t);
};

}  // namespace bibo
