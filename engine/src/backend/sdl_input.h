// SPDX-License-Identifier: MIT
#pragma once
// SDL's pointer and key events as engine input, the same in every SDL window, by the pointer rules of
// engine/pointer_rules.h (which the headless runner follows too).
#include <functional>

#include <SDL.h>

#include "engine/backend.h"
#include "engine/math.h"
#include "engine/pointer_rules.h"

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
  PointerRules pointers_;
};

}  // namespace eng::backend
