// SPDX-License-Identifier: MIT
#pragma once
// Shows whatever interstitial the ad service holds as soon as its scene object is created.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class ShowinterAd : public eng::Behaviour {
 public:
  void Awake() override;
  static void Describe(eng::TypeBuilder<ShowinterAd>&) {}
};

}  // namespace bibo
