// SPDX-License-Identifier: MIT
#pragma once
// Generation-checked handles to engine-owned things that can be destroyed.
#include <cstdint>
#include <functional>

namespace eng {

/// Names a scene object; stays safe after the object is destroyed (it then resolves to nothing).
struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  ///< 0 = no object
  bool valid() const { return generation != 0; }
  friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

/// Names a collider's shape in the physics world; generation 0 is never handed out, so a default
/// ColliderId is invalid.
struct ColliderId {
  uint32_t index = 0, generation = 0;
  friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

}  // namespace eng
