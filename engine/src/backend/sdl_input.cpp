// SPDX-License-Identifier: MIT
#include "backend/sdl_input.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/pointer_rules.h"
#include "engine/ui_input.h"

namespace eng::backend {

// Turns SDL mouse, finger and key events into queued engine input and tells the caller whether the
// event was of such a kind. Pointer events pass through pointers_ at once, in the order SDL sends
// them; the outcome and the design-space point are fixed then and applied when the queue runs. The
// queued closures refer to engine, ui and listener, which must therefore still exist at that time.
// True also covers events that are recognised but ignored, such as other mouse buttons.
bool SdlInput::Handle(const SDL_Event& e, SDL_Window* window, const ToDesign& toDesign, Engine& engine, UiInput& ui,
                      WindowListener& listener) {
  // Pointer events reach the engine at the input step of the next frame, as scripted ones do.
  auto pointer = [&](PointerRules::Outcome outcome, Vec2 p) {
    // Outcomes without effect are not queued.
    if (outcome.kind != PointerRules::Outcome::Kind::Nothing)
      engine.QueueInput([&engine, &ui, outcome, p] { outcome.Apply(engine, ui, p); });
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
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      // SDL also makes mouse events out of touches, marked with this id; the flag lets the rules
      // tell them from a real mouse.
      pointer(pointers_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.which == SDL_TOUCH_MOUSEID),
              toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      pointer(pointers_.MouseMotion(e.motion.which == SDL_TOUCH_MOUSEID),
              toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ww = 1, wh = 1;
      SDL_GetWindowSize(window, &ww, &wh);
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      // Fractions become window points first: 0.5 across an 800-point window is 400.
      pointer(pointers_.Finger(phase, e.tfinger.fingerId), toDesign(e.tfinger.x * ww, e.tfinger.y * wh));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace eng::backend
