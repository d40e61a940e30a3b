// SPDX-License-Identifier: MIT
#include "engine/input.h"

namespace eng {

namespace {
// Keeps touch, mouse and pointer state for polling once per frame. Touch changes that would hide
// one another within a frame wait in a queue, and EndFrame, called after the frame's readers,
// releases one at a time.
bool BeginsOrEnds(TouchPhase p) { return p == TouchPhase::Began || p == TouchPhase::Ended || p == TouchPhase::Canceled; }
}  // namespace

void Input::Apply(Touch touch) {
  hasTouch_ = true;
  touchFedThisFrame_ = true;
  touch_ = touch;
}

void Input::FeedTouch(TouchPhase phase, Vec2 screen) {
  bool frameHasChange = touchFedThisFrame_ && BeginsOrEnds(touch_.phase);
  // Began then Ended in one frame shows Began now and Ended next frame. While anything waits,
  // later events queue too, which keeps their order.
  if (!waiting_.empty() || (frameHasChange && BeginsOrEnds(phase))) {
    waiting_.push_back({phase, screen});
    return;
  }
  if (frameHasChange && phase == TouchPhase::Moved) {
    touch_.position = screen;  // the begin stays visible this frame, at the latest position
    return;
  }
  Apply({phase, screen});
}

void Input::FeedMouse(bool down, Vec2 screen) {
  mouse_ = screen;
  if (down) {
    mouseDown_ = !mouseHeld_;
    mouseHeld_ = true;
  } else {
    mouseUp_ = mouseHeld_;
    mouseHeld_ = false;
  }
}

void Input::NotePointer(TouchPhase phase) {
  ++pointerEvents_;
  if (phase == TouchPhase::Began) pointerDown_ = true;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) pointerDown_ = false;
}

void Input::EndFrame() {
  mouseDown_ = mouseUp_ = false;
  if (hasTouch_) {
    if (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)
      hasTouch_ = false;
    else if (!touchFedThisFrame_ || touch_.phase == TouchPhase::Began || touch_.phase == TouchPhase::Moved)
      touch_.phase = TouchPhase::Stationary;
  }
  touchFedThisFrame_ = false;
  // Must come last: Apply marks the touch as fed for the coming frame, and the resets above would
  // erase that.
  if (!waiting_.empty()) {
    Touch next = waiting_.front();
    waiting_.erase(waiting_.begin());
    Apply(next);
  }
}

}  // namespace eng
