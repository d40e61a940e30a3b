// SPDX-License-Identifier: MIT
#pragma once
// Requests (and so shows) the top and bottom banners when its scene starts. Its scenes keep the
// banner strips free of the controls a child uses, so banners show only while such a scene runs: they
// go out of sight when it goes, and never cover the stage's or a game's buttons.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class Hide_Bannar : public eng::Behaviour {
 public:
  void Start() override;
  void OnDestroy() override;
  static void Describe(eng::TypeBuilder<Hide_Bannar>&) {}
};

}  // namespace bibo
