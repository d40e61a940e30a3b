// SPDX-License-Identifier: MIT
#pragma once
// Pointer presses on canvas buttons and sliders. A press finds the topmost active Button or Slider whose
// object's Image rectangle holds the point (a control needs an Image on its object for its hit area).
// On a button it delivers kPress; the release delivers kRelease to that button, and kClick when the
// pointer is still over it. On a slider the press and every move until the release set its value from
// where the pointer is along the Image.
// Both the desktop pointers and the scripted touches of headless runs go through Pointer: a press that
// lands on a button belongs to the interface until it is lifted, so the stage behind a button (or behind a
// panel that carries a button) does not also react to it.
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/math.h"

namespace eng {

class Engine;
class Button;
class Object;

/// The topmost button or slider on a canvas whose Image holds the point, or nullptr: the control a pointer
/// there would press. Topmost is drawn last: higher canvas order, then higher image order, then later in
/// the scene.
Object* TopControlAt(const Engine& engine, Vec2 screen);

class UiInput {
 public:
  explicit UiInput(Engine& engine) : engine_(engine) {}

  /// Routes one pointer event at `screen` px (design resolution, origin bottom-left, y up): to the button
  /// it pressed, or else to the world's input as the first touch (`asTouch`) and the left mouse button
  /// (`asMouse`).
  void Pointer(TouchPhase phase, Vec2 screen, bool asTouch, bool asMouse);
  /// A pointer went down at `screen` px.
  void Press(Vec2 screen);
  /// The pointer came up at `screen` px.
  void Release(Vec2 screen);
  /// The pointer was taken away without a click (a cancelled touch): the pressed button is released.
  void Cancel();
  /// The topmost button on a canvas whose Image holds the point (interactable or not: a disabled
  /// button still covers what lies below it), or nullptr (also when a slider lies above it).
  Button* HitTest(Vec2 screen) const;

 private:
  /// Sets the dragged slider's value from the pointer's x.
  void Drag(Vec2 screen);

  Engine& engine_;
  ObjectHandle pressed_;
  ObjectHandle dragged_;  // the slider held by the pointer
  bool heldByInterface_ = false;  // the pointer that is down went down on a button
};

}  // namespace eng
