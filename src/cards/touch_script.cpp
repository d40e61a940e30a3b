// SPDX-License-Identifier: MIT
#include "cards/touch_script.h"

#include "engine/engine.h"

namespace bibo {

namespace {
// Acts on the touch that ReadTouch delivers each frame: a beginning above this height moves the
// marker, and an end parks it through the TouchPoint found in Awake.
constexpr float kLowestTouchY = -2.0f;  // touches in the buttons' band below this pick nothing
}  // namespace

void TouchScript::Describe(eng::TypeBuilder<TouchScript>& t) { t.Field("touchObj", &TouchScript::touchObj); }

void TouchScript::Awake() {
  if (eng::Object* marker = engine().Find("TouchCircle")) touchPointScript = marker->GetComponent<TouchPoint>();
}

void TouchScript::Update() {
  if (!ReadTouch()) return;
  if (oneTouch.phase == eng::TouchPhase::Began && touchPosition.y > kLowestTouchY) MoveMarker();
  // No height test here, so a touch that ends in the buttons' band parks too.
  if (oneTouch.phase == eng::TouchPhase::Ended && touchPointScript) touchPointScript->resetpos();
}

ENG_REGISTER_COMPONENT(TouchScript)

}  // namespace bibo
