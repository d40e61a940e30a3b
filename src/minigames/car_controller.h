// SPDX-License-Identifier: MIT
#pragma once
// The child's car: follows the finger sideways, or moves one lane at a time with two buttons; touching
// a traffic car ends the game.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class CarSpwaner;

class CarController : public eng::Behaviour {
 public:
  eng::Vec2 touchPos;                   ///< world point of the first touch this frame
  std::vector<eng::ObjectRef> lanePos;  ///< the lanes, left to right
  int32_t i = 1;                        ///< current lane: starts in the second
  CarSpwaner* carSpwaner = nullptr;     ///< on "Car Spawner"

  void MoveRight();
  void MoveLeft();

  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Describe(eng::TypeBuilder<CarController>& t);

 private:
  void MoveToLane();
  void MoveToX(float x);
};

}  // namespace bibo
