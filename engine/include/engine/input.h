// SPDX-License-Identifier: MIT
#pragma once
// Pointer input of one frame: the first touch and the left mouse button, in screen pixels (origin at the
// bottom-left, y up, in the design resolution).
#include <vector>

#include "engine/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  ///< screen px
};

class Input {
 public:
  int touchCount() const { return hasTouch_ ? 1 : 0; }
  /// The first touch; only valid when touchCount() > 0.
  Touch GetTouch(int index) const { return touch_; }
  bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
  bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  Vec2 mousePosition() const { return mouse_; }
  /// Every pointer event so far, on buttons too (they never reach the touch above), and whether a
  /// pointer is down now: what tells that the child is using the screen.
  long pointerEvents() const { return pointerEvents_; }
  bool pointerDown() const { return pointerDown_; }

  // Feeding, by the desktop backend or the headless script, at the start of a frame.
  void FeedTouch(TouchPhase phase, Vec2 screen);
  void FeedMouse(bool down, Vec2 screen);
  void FeedMouseMove(Vec2 screen) { mouse_ = screen; }
  /// Counts one pointer event of any kind, before it is routed to a button or to the world.
  void NotePointer(TouchPhase phase);
  /// Called by the engine after the frame steps: began touches become stationary, ended ones vanish.
  void EndFrame();

 private:
  bool hasTouch_ = false;
  bool touchFedThisFrame_ = false;
  Touch touch_;
  void Apply(Touch touch);
  // A frame shows one begin or end of the touch: later ones wait for the following frames, in order, so
  // a quick tap is seen to begin and then to end.
  std::vector<Touch> waiting_;
  bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
  Vec2 mouse_;
  long pointerEvents_ = 0;
  bool pointerDown_ = false;
};

}  // namespace eng
