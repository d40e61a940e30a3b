// SPDX-License-Identifier: MIT
#include "cards/touch_script_animal.h"

namespace bibo {

// Moves the marker only in a touch's Began phase; a later drag or release does nothing here.
void TouchScriptAnimal::Describe(eng::TypeBuilder<TouchScriptAnimal>& t) {
  t.Field("touchObj", &TouchScriptAnimal::touchObj);
}

void TouchScriptAnimal::Update() {
  if (ReadTouch() && oneTouch.phase == eng::TouchPhase::Began) MoveMarker();
}

ENG_REGISTER_COMPONENT(TouchScriptAnimal)

}  // namespace bibo
