#include "engine/input.h"

namespace eng {

void Input::FeedTouch(TouchPhase phase, Vec2 screen) {
  bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (ending && touchFedThisFrame_ && touch_.phase == TouchPhase::Began) {
    endNextFrame_ = true;
    pendingEnd_ = {phase, screen};
    return;
  }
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
  if (endNextFrame_) {
    endNextFrame_ = false;
    hasTouch_ = true;
    touch_ = pendingEnd_;
    touchFedThisFrame_ = true;
  }
}

}  // namespace eng
