// SPDX-License-Identifier: MIT
#include "stage/move_up.h"

#include "engine/engine.h"

namespace bibo {

namespace {
constexpr float kSway = 1.0f;        // world units left or right of the turning point
constexpr float kFirstTargetY = 9.0f;
constexpr float kTargetY = 10.0f;
// Both target heights lie above this one, so a balloon that starts below it is removed while still
// climbing.
constexpr float kRemoveY = 6.0f;     // above the top of the screen
}  // namespace

void MoveUp::Describe(eng::TypeBuilder<MoveUp>& t) {
  t.Field("speed", &MoveUp::speed);
  t.Field("targetPos", &MoveUp::targetPos);
  t.Field("time", &MoveUp::time);
  t.Field("timePass", &MoveUp::timePass);
  t.Field("isRight", &MoveUp::isRight);
}

void MoveUp::Awake() {
  targetPos = {object().position().x + kSway, kFirstTargetY};
  timePass = time;
}

// The next target is set from where the balloon is now, not from where it started. Turning at x =
// 2 with isRight true, it heads for x = 1 and clears the flag, so the turn after that adds 1 to x.
void MoveUp::Update() {
  float dt = engine().time().deltaTime();
  eng::Vec3 p = object().position();
  eng::Vec2 moved = eng::MoveTowards({p.x, p.y}, targetPos, speed * dt);
  object().SetPosition({moved.x, moved.y, 0});
  if (timePass > 0) {
    timePass -= dt;
  } else {
    timePass = time;
    targetPos = {moved.x + (isRight ? -kSway : kSway), kTargetY};
    isRight = !isRight;
  }
  if (moved.y >= kRemoveY) engine().Destroy(&object());
}

ENG_REGISTER_COMPONENT(MoveUp)

}  // namespace bibo
