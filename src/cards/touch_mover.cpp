// SPDX-License-Identifier: MIT
#include "cards/touch_mover.h"

#include "core/first_touch.h"
#include "engine/engine.h"

namespace bibo {

// Fills oneTouch and touchPosition; MoveMarker reads the latter, so call this first and move only
// when it returns true.
bool TouchMover::ReadTouch() { return ReadFirstTouch(engine(), &oneTouch, &touchPosition); }

void TouchMover::MoveMarker() {
  if (touchObj) touchObj->SetPosition({touchPosition.x, touchPosition.y, 0});
}

}  // namespace bibo
