// SPDX-License-Identifier: MIT
#include "engine/pointer_rules.h"

#include "engine/engine.h"
#include "engine/ui_input.h"

namespace eng {

// Turns raw mouse and finger events into a UI touch, a plain mouse move or nothing. The rule
// methods choose the outcome from the held button and the one tracked finger; Apply then carries
// it out.
void PointerRules::Outcome::Apply(Engine& engine, UiInput& ui, Vec2 screen) const {
  if (kind == Kind::Pointer) ui.Pointer(phase, screen, /*asTouch=*/true, asMouse);
  else if (kind == Kind::MouseMove) engine.input().FeedMouseMove(screen);
}

PointerRules::Outcome PointerRules::MouseButton(bool down, bool touchCopy) {
  if (touchCopy || down == mouseHeld_) return {};
  mouseHeld_ = down;
  return {Outcome::Kind::Pointer, down ? TouchPhase::Began : TouchPhase::Ended, /*asMouse=*/true};
}

PointerRules::Outcome PointerRules::MouseMotion(bool touchCopy) const {
  if (touchCopy) return {};
  if (!mouseHeld_) return {Outcome::Kind::MouseMove};
  return {Outcome::Kind::Pointer, TouchPhase::Moved, /*asMouse=*/true};
}

PointerRules::Outcome PointerRules::Finger(TouchPhase phase, int64_t finger) {
  // A second finger's Began falls to the id check and is dropped: with finger 3 down, finger 7 is
  // ignored, and once 3 lifts it counts only with a new Began.
  if (phase == TouchPhase::Began && !fingerDown_) {
    fingerDown_ = true;
    finger_ = finger;
  } else if (!fingerDown_ || finger != finger_) {
    return {};
  }
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) fingerDown_ = false;
  return {Outcome::Kind::Pointer, phase, /*asMouse=*/false};
}

}  // namespace eng
