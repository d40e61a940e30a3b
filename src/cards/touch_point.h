// SPDX-License-Identifier: MIT
#pragma once
// The touch marker of the letter and number scenes ("TouchCircle"): when it lands on a card's main
// picture ("Letter") or companion picture ("Animal") it has that name spoken and goes back to its
// parking place.
#include "cards/manager_scene.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class TouchPoint : public eng::Behaviour {
 public:
  eng::Ref<ManagerScene> managerSceneScript;  ///< of "base"

  /// Parks the marker at (0, 7), clear of every picture.
  void resetpos();

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<TouchPoint>& t);
};

}  // namespace bibo
