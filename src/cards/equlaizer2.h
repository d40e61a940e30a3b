// SPDX-License-Identifier: MIT
#pragma once
// The learning cards' spectrum bars: the stage's bars, moving while a card controller on "base" speaks.
#include "cards/manager_scene.h"
#include "cards/manager_scene_animal.h"
#include "core/spectrum_bars.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class Equlaizer2 : public SpectrumBars {
 public:
  eng::Ref<ManagerSceneAnimal> managerSceneAnimalScript;  ///< of "base" in the animal scene
  eng::Ref<ManagerScene> managerSceneScript;              ///< of "base" in the letter and number scenes

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<Equlaizer2>& t);
};

}  // namespace bibo
