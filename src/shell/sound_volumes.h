// SPDX-License-Identifier: MIT
#pragma once
// The parent's volumes of music and of all other sounds: applied to the mixer when a scene starts, and
// set with two sliders in the grown-ups' corner. Stored as how far each is turned down, so a new
// installation plays at full volume.
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class SoundVolumes : public eng::Behaviour {
 public:
  eng::Ref<eng::Slider> musicSlider;  ///< 0 silent .. 1 full; may be unset
  eng::Ref<eng::Slider> soundSlider;

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<SoundVolumes>& t);

 private:
  void Apply();
};

}  // namespace bibo
