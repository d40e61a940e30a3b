#include "engine/input.h"

namespace eng {

void Input::FeedTouch(TouchPhase phase, Vec2 screen) {
  hasTouch_ = true;
  touchFedThisFrame_ = true;
  touch_ = {phase, screen};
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

void Input::EndFrame() {
  mouseDown_ = mouseUp_ = false;
  if (hasTouch_) {
    if (touch_.phase == TouchPhase::Ended || touch_.phase == TouchPhase::Canceled)
      hasTouch_ = false;
    else if (!touchFedThisFrame_ || touch_.phase == TouchPhase::Began || touch_.phase == TouchPhase::Moved)
      touch_.phase = TouchPhase::Stationary;
  }
  touchFedThisFrame_ = false;
}

}  // namespace eng
