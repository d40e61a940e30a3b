// SPDX-License-Identifier: MIT
#pragma once
// What the first touch and the left mouse button point at this frame, for the touch toys (the touch
// itself and its world point: core/first_touch.h).
#include "engine/collider2d.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/math.h"

namespace bibo {

/// The collider under the touch that began this frame, or nullptr. The physics is asked once per frame,
/// so every toy of the frame gets the same answer and one touch presses at most one toy even after the
/// first one has switched its collider off.
eng::Collider2D* ColliderUnderNewTouch(eng::Engine& engine);

/// The same for the left mouse button going down this frame.
eng::Collider2D* ColliderUnderMouseDown(eng::Engine& engine);

/// True when `mine` is enabled and is what `picked` names.
inline bool IsPicked(const eng::Collider2D* picked, const eng::Collider2D* mine) {
  return mine && picked == mine && mine->enabled();
}

}  // namespace bibo
