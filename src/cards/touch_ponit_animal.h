// SPDX-License-Identifier: MIT
#pragma once
// A pickable animal of the animal scene: when the touch marker ("touch") lands on it, the animal
// controller shows and speaks animal MyIndex, and the marker is parked.
#include "cards/manager_scene_animal.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class TouchPonitAnimal : public eng::Behaviour {
 public:
  eng::Ref<ManagerSceneAnimal> managerSceneAnimalScript;  ///< of "base"
  int MyIndex = 0;                                        ///< this animal's number in the controller's lists

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<TouchPonitAnimal>& t);
};

}  // namespace bibo
