// SPDX-License-Identifier: MIT
#pragma once
// The resting scene at the end of the day's play time: Bibo yawns, waves and falls asleep (asleep at
// once when the app opens here), stirs when touched, and stays until a grown-up passes the parental
// gate, which allows more play and goes back to where the child was.
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class RestScreen : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> bibo;  ///< triggers "Asleep" (skip the yawn) and "Stir"

  void Start() override;
  void Update() override;
  void AskGrownUp();

  static void Describe(eng::TypeBuilder<RestScreen>& t);
};

}  // namespace bibo
