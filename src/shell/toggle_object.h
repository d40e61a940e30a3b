// SPDX-License-Identifier: MIT
#pragma once
// Shows a hidden object or hides a shown one (a panel opened and closed by buttons).
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class ToggleObject : public eng::Behaviour {
 public:
  void Toggle();
  static void Describe(eng::TypeBuilder<ToggleObject>& t) { t.Handler("Toggle", &ToggleObject::Toggle); }
};

}  // namespace bibo
