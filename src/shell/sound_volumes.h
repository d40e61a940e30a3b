// SPDX-License-Identifier: MIT
#pragma once
// The grown-ups' volume sliders of music and of all other sounds, in the corner. A slider moved while
// the parental gate is not passed goes back and asks the gate; a volume the system settings lock stays
// where it is and shows its lock. (The app applies the volumes to the mixer.)
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class SoundVolumes : public eng::Behaviour {
 public:
  eng::Ref<eng::Slider> musicSlider;  ///< 0 silent .. 1 full; may be unset
  eng::Ref<eng::Slider> soundSlider;
  eng::ObjectRef musicLock;           ///< shown while the music volume is locked; may be unset
  eng::ObjectRef soundLock;

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<SoundVolumes>& t);
};

}  // namespace bibo
