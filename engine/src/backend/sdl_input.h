// SPDX-License-Identifier: MIT
#pragma once
// SDL's pointer and key events as engine input, the same in every SDL window: the left mouse button
// is also the first touch, the first finger down is the touch, and the mouse copies SDL makes of
// touches are dropped (they would count every tap twice).
#include <functional>

#include <SDL.h>

#include "engine/backend.h"
#include "engine/math.h"

namespace eng::backend {

class SdlInput {
 public:
  /// Window points (mouse coordinates) to design px.
  using ToDesign = std::function<Vec2(float x, float y)>;
  /// Queues a mouse, finger or key event for the next frame's input step, keys to `listener`; false
  /// for any other event. `window` scales finger positions (SDL gives them as fractions of it).
  bool Handle(const SDL_Event& e, SDL_Window* window, const ToDesign& toDesign, Engine& engine, UiInput& ui,
              WindowListener& listener);

 private:
  bool mouseHeld_ = false;
  SDL_FingerID finger_ = 0;  // the finger that acts as the first touch
  bool fingerDown_ = false;
};

}  // namespace eng::backend
