// SPDX-License-Identifier: MIT
#pragma once
// The pointer rules of the desktop, one place for the window and the headless runner: the left mouse
// button is also the first touch (a press while it is held or a release while it is up is ignored, and a
// move drags only while it is held, else it only moves the mouse); the mouse copy SDL makes of a touch
// is ignored, as it would count every tap twice; only the first finger down is the touch, until it lifts.
#include <cstdint>

#include "engine/input.h"
#include "engine/math.h"

namespace eng {

class Engine;
class UiInput;

class PointerRules {
 public:
  /// What one event comes to.
  struct Outcome {
    enum class Kind { Nothing, Pointer, MouseMove };
    Kind kind = Kind::Nothing;
    TouchPhase phase = TouchPhase::Began;
    bool asMouse = false;
    /// Routes it at `screen` px: a pointer event to `ui` (as the first touch, and as the left button
    /// when it came from the mouse), a move of the free mouse to the engine's input.
    void Apply(Engine& engine, UiInput& ui, Vec2 screen) const;
  };

  /// The left button went down or up; `touchCopy` for the mouse copy of a touch.
  Outcome MouseButton(bool down, bool touchCopy = false);
  /// The mouse moved.
  Outcome MouseMotion(bool touchCopy = false) const;
  /// A finger went down, moved or came up (Canceled counts as up); `finger` tells the fingers apart.
  Outcome Finger(TouchPhase phase, int64_t finger);

 private:
  bool mouseHeld_ = false;
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the finger that is the touch, while fingerDown_
};

}  // namespace eng
