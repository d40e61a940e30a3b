// SPDX-License-Identifier: MIT
#pragma once
// Moves the animal scene's touch marker to wherever a touch begins; the animal it lands on parks it.
#include "cards/touch_mover.h"
#include "engine/registry.h"

namespace bibo {

class TouchScriptAnimal : public TouchMover {
 public:
  void Update() override;

  static void Describe(eng::TypeBuilder<TouchScriptAnimal>& t);
};

}  // namespace bibo
