// SPDX-License-Identifier: MIT
#include "minigames/car_controller.h"

#include "core/first_touch.h"
#include "engine/collider2d.h"
#include "engine/engine.h"
#include "minigames/car_spwaner.h"

namespace bibo {

// Moves the car sideways in two ways, by finger to any x and by buttons to the x of a lane, while
// y stays as it is. Awake finds the spawner and puts the car in its starting lane. A hit on an
// object tagged "Car" hands the explosions, the sound and the game over to that spawner.
void CarController::Describe(eng::TypeBuilder<CarController>& t) {
  t.Field("touchPos", &CarController::touchPos);
  t.Field("lanePos", &CarController::lanePos);
  t.Handler("MoveRight", &CarController::MoveRight);
  t.Handler("MoveLeft", &CarController::MoveLeft);
}

void CarController::Awake() {
  carSpwaner = FindCarSpwaner(engine());
  MoveToLane();
}

void CarController::MoveToX(float x) { object().SetPosition({x, object().position().y, 0}); }

void CarController::MoveToLane() {
  // Leaves the car where it is when the list is too short for the index, as with an empty list.
  if (i < 0 || i >= static_cast<int32_t>(lanePos.size())) return;
  if (eng::Object* lane = lanePos[static_cast<size_t>(i)].get()) MoveToX(lane->position().x);
}

void CarController::Update() {
  eng::Touch touch;
  if (!ReadFirstTouch(engine(), &touch, &touchPos)) return;
  // Dragging does not change i, so the next button press counts from the last lane: with i at 1,
  // MoveLeft goes to lane 0 wherever the finger left the car.
  if (touch.phase == eng::TouchPhase::Began || touch.phase == eng::TouchPhase::Moved) MoveToX(touchPos.x);
}

void CarController::MoveRight() {
  // The size is made signed before the subtraction, so an empty list gives -1 and not a huge
  // number.
  if (i >= static_cast<int32_t>(lanePos.size()) - 1) return;
  ++i;
  MoveToLane();
}

void CarController::MoveLeft() {
  if (i < 1) return;
  --i;
  MoveToLane();
}

void CarController::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag("Car") || !carSpwaner) return;
  eng::Vec3 mine = object().position();
  eng::Vec3 theirs = other.object().position();
  carSpwaner->PlayAnimation({mine.x, mine.y});
  carSpwaner->PlayAnimation({theirs.x, theirs.y});
  carSpwaner->GameOver();
  carSpwaner->PlaySound();
  engine().Destroy(&other.object());
  engine().Destroy(&object());
}

ENG_REGISTER_COMPONENT(CarController)

}  // namespace bibo
