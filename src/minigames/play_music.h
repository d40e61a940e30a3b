// SPDX-License-Identifier: MIT
#pragma once
// Starts its object's audio source (a game's background music) in its start step.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class PlayMusic : public eng::Behaviour {
 public:
  void Start() override;

  static void Describe(eng::TypeBuilder<PlayMusic>& t);
};

}  // namespace bibo
