// SPDX-License-Identifier: MIT
#include "minigames/move_down.h"

#include "engine/collider2d.h"
#include "engine/engine.h"
#include "minigames/car_spwaner.h"

namespace bibo {

namespace {
constexpr float kRemoveBelowY = -6.0f;   // world units: under the bottom of the screen
constexpr float kPlaceNextAtY = 5.2f;    // a tile this low places its successor
constexpr float kTileHeight = 10.65f;    // world units from one tile to the next
}  // namespace

void MoveDown::Describe(eng::TypeBuilder<MoveDown>& t) {
  t.Field("speed", &MoveDown::speed);
  t.Field("isBG", &MoveDown::isBG);
  t.Field("BG", &MoveDown::BG);
}

void MoveDown::Awake() { carSpwaner = FindCarSpwaner(engine()); }

void MoveDown::Update() {
  eng::Object& self = object();
  eng::Vec3 local = self.localPosition();
  self.SetLocalPosition({local.x, local.y - speed * engine().time().deltaTime(), local.z});
  eng::Vec3 p = self.position();
  if (p.y < kRemoveBelowY) engine().Destroy(&self);
  if (isBG && p.y <= kPlaceNextAtY) {
    if (BG) engine().Instantiate(*BG, {0, p.y + kTileHeight, 0});
    isBG = false;
  }
}

void MoveDown::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag("Car") || !carSpwaner) return;
  eng::Vec3 mine = object().position();
  eng::Vec3 theirs = other.object().position();
  carSpwaner->PlayAnimation({mine.x, mine.y});
  carSpwaner->PlayAnimation({theirs.x, theirs.y});
  carSpwaner->PlaySound();
  // Gone at the end of the frame, not at once: the other car touched this one in the same step and
  // still has to hear of it, explode and go too.
  StartRoutine(RemoveAtEndOfFrame());
}

eng::Routine MoveDown::RemoveAtEndOfFrame() {
  co_await eng::WaitForEndOfFrame{};
  engine().Destroy(&object());
}

ENG_REGISTER_COMPONENT(MoveDown)

}  // namespace bibo
