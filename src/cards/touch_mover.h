// SPDX-License-Identifier: MIT
#pragma once
// What the two touch movers of the card scenes share: they read the first touch, turn it into a world
// point and move the touch marker there when the touch begins, so that the physics reports what the
// marker lands on.
#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/refs.h"

namespace bibo {

class TouchMover : public eng::Behaviour {
 public:
  eng::Touch oneTouch;        ///< the first touch of the current frame
  eng::Vec2 touchPosition;    ///< oneTouch in world units

 protected:
  /// Copies the first touch and its world point; false when there is none.
  bool ReadTouch();
  /// Moves the marker to the touch's world point.
  void MoveMarker();

  eng::ObjectRef touchObj;    ///< the marker, "TouchCircle"
};

}  // namespace bibo
