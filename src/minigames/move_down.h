// SPDX-License-Identifier: MIT
#pragma once
// Scrolls an object down the road: the road tiles (each places the next one above itself once) and the
// traffic cars, which are removed below the screen and explode when they touch another car.
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/routine.h"

namespace bibo {

class CarSpwaner;

class MoveDown : public eng::Behaviour {
 public:
  float speed = 1.0f;                 ///< world units/s downwards
  bool isBG = false;                  ///< a road tile that has not placed its successor yet
  eng::TemplatePtr BG;                ///< the tile placed above this one
  CarSpwaner* carSpwaner = nullptr;   ///< on "Car Spawner"

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<MoveDown>& t);

 private:
  eng::Routine RemoveAtEndOfFrame();
};

}  // namespace bibo
