#pragma once
// Pointer presses on canvas buttons. A press finds the topmost active Button whose object's Image
// rectangle holds the point (a button needs an Image on its object for its hit area) and delivers
// kPress; the release delivers kRelease to that button, and kClick when the pointer is still over it.
// Both the desktop pointers and the scripted touches of headless runs go through this.
#include "engine/handle.h"
#include "engine/math.h"

namespace eng {

class Engine;
class Button;

class UiInput {
 public:
  explicit UiInput(Engine& engine) : engine_(engine) {}

  /// A pointer went down at `screen` px (design resolution, origin bottom-left, y up).
  void Press(Vec2 screen);
  /// The pointer came up at `screen` px.
  void Release(Vec2 screen);
  /// The pointer was taken away without a click (a cancelled touch): the pressed button is released.
  void Cancel();
  /// The topmost button on a canvas whose Image holds the point (interactable or not: a disabled
  /// button still covers what lies below it), or nullptr.
  Button* HitTest(Vec2 screen) const;

 private:
  Engine& engine_;
  ObjectHandle pressed_;
};

}  // namespace eng
