// SPDX-License-Identifier: MIT
#pragma once
// A grown-ups' panel read right to left: in a right-to-left language everything below this object
// stands mirrored about its centre, so a row's label comes before its switch and the tabs and buttons
// follow in reading order, also for the key focus (its canvas reads right to left). The pictures
// themselves are not turned, and sliders still grow to the right.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class RightToLeftLayout : public eng::Behaviour {
 public:
  void Awake() override;
  static void Describe(eng::TypeBuilder<RightToLeftLayout>&) {}
};

}  // namespace bibo
