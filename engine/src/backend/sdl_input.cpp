// SPDX-License-Identifier: MIT
#include "backend/sdl_input.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_input.h"

namespace eng::backend {

bool SdlInput::Handle(const SDL_Event& e, SDL_Window* window, const ToDesign& toDesign, Engine& engine, UiInput& ui,
                      WindowListener& listener) {
  // Pointer events reach the engine at the input step of the next frame, as scripted ones do.
  auto pointer = [&](TouchPhase phase, Vec2 p, bool asMouse) {
    engine.QueueInput([&ui, phase, p, asMouse] { ui.Pointer(phase, p, /*asTouch=*/true, asMouse); });
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.keysym.sym == SDLK_UNKNOWN) return true;
      // Keys are input like the pointer's: they reach the app at the next frame's input step.
      KeyEvent key{SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0,
                   (e.key.keysym.mod & KMOD_SHIFT) != 0};
      engine.QueueInput([&listener, key] { listener.OnKey(key); });
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseHeld_) return true;
      mouseHeld_ = down;
      // The mouse is also the first touch, so the touch toys work with a mouse.
      pointer(down ? TouchPhase::Began : TouchPhase::Ended,
              toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), /*asMouse=*/true);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Vec2 p = toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (mouseHeld_)
        pointer(TouchPhase::Moved, p, /*asMouse=*/true);
      else
        engine.QueueInput([&engine, p] { engine.input().FeedMouseMove(p); });
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.type == SDL_FINGERDOWN && !fingerDown_) {
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
        return true;  // only the first finger is the touch
      }
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window, &ww, &wh);
      Vec2 p = toDesign(e.tfinger.x * ww, e.tfinger.y * wh);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      if (phase == TouchPhase::Ended) fingerDown_ = false;
      pointer(phase, p, /*asMouse=*/false);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace eng::backend
