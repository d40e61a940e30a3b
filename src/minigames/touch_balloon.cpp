// SPDX-License-Identifier: MIT
#include "minigames/touch_balloon.h"

#include <utility>

#include "core/keys.h"
#include "engine/engine.h"
#include "minigames/pointer_pick.h"

namespace bibo {

namespace {
// Moves a balloon to and fro between two points and bursts it when picked. targetPos is the end
// being approached and curentPos the other, and arriving swaps them. Burst switches the collider
// off, starts the animation and plays the sound, while the object itself stays until DestroyMe is
// called.
constexpr float kArrived = 0.01f;  // world units
constexpr float kBurstVolume = 1.0f;
}  // namespace

void TouchBalloon::Describe(eng::TypeBuilder<TouchBalloon>& t) {
  t.Field("speed", &TouchBalloon::speed);
  t.Field("distMove", &TouchBalloon::distMove);
  t.Field("targetPos", &TouchBalloon::targetPos);
  t.Field("curentPos", &TouchBalloon::curentPos);
  t.Field("effectSoundClip", &TouchBalloon::effectSoundClip);
  t.Handler("DestroyMe", &TouchBalloon::DestroyMe);
}

void TouchBalloon::Awake() {
  effectSound = GetComponent<eng::AudioSource>();
  collider_ = GetComponent<eng::Collider2D>();
  eng::Vec3 p = object().position();
  curentPos = {p.x, p.y};
  // With distMove 2 and a start at x 5, the balloon sways between 5 and 3.
  targetPos = {p.x - distMove, p.y};
}

void TouchBalloon::Update() {
  eng::Vec3 p = object().position();
  if (eng::Length(targetPos - eng::Vec2{p.x, p.y}) >= kArrived) {
    eng::Vec2 next = eng::MoveTowards({p.x, p.y}, targetPos, speed * engine().time().deltaTime());
    object().SetPosition({next.x, next.y, 0});
  } else {
    std::swap(targetPos, curentPos);
  }
  if (IsPicked(ColliderUnderNewTouch(engine()), collider_)) Burst();
  if (IsPicked(ColliderUnderMouseDown(engine()), collider_)) {
    engine().settings().SetInt(keys::kRefresh, 0);
    Burst();
  }
}

void TouchBalloon::Burst() {
  // IsPicked refuses a disabled collider, so a touch and a click in the same frame burst the
  // balloon once.
  collider_->SetEnabled(false);
  if (auto* animator = GetComponent<eng::Animator>()) animator->SetBool("IsExplode", true);
  if (effectSound && effectSoundClip) effectSound->PlayOneShot(effectSoundClip, kBurstVolume);
}

void TouchBalloon::DestroyMe() { engine().Destroy(&object()); }

ENG_REGISTER_COMPONENT(TouchBalloon)

}  // namespace bibo
