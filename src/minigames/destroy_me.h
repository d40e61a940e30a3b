// SPDX-License-Identifier: MIT
#pragma once
// Removes its object when its handler is called (from a button or the end of an animation).
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class DestroyMe : public eng::Behaviour {
 public:
  void Destroy();

  static void Describe(eng::TypeBuilder<DestroyMe>& t);
};

}  // namespace bibo
