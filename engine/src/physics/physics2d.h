// SPDX-License-Identifier: MIT
#pragma once
// 2D overlap detection. The engine moves objects by their transforms; this world never moves
// anything and has no physical responses: it only reports which colliders began to overlap and
// which collider lies under a point. Lengths are in world units, angles in radians (counter-clockwise).
//
// Timing rule: whatever was created, moved, enabled or disabled before Step N is reported by Step N.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/handle.h"
#include "engine/math.h"

namespace eng {

class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();
  PhysicsWorld2D(PhysicsWorld2D&&) noexcept;
  PhysicsWorld2D& operator=(PhysicsWorld2D&&) noexcept;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// `userData` is handed back in contacts and queries (the engine stores its collider's id there).
  /// The shape is centred on `offset` in the collider's frame (rotated with it). Returns an invalid id
  /// (and logs) when the radius is not positive or a value is not finite.
  ColliderId CreateCircle(uint64_t userData, Vec2 position, float angleRad, Vec2 offset, float radius,
                          bool isTrigger);
  /// Box of half extents `halfSize` (both > 0), axis-aligned in the collider's frame, centred on `offset`.
  ColliderId CreateBox(uint64_t userData, Vec2 position, float angleRad, Vec2 offset, Vec2 halfSize,
                       bool isTrigger);
  /// Gives a circle a new offset and radius where it stands. Its contacts carry on: a pair that still
  /// overlaps reports no new enter, one that now overlaps does at the next Step. Ignored (and logged) for
  /// values CreateCircle refuses; ignored for a box.
  void ResizeCircle(ColliderId id, Vec2 offset, float radius);
  /// The same for a box's offset and half extents.
  void ResizeBox(ColliderId id, Vec2 offset, Vec2 halfSize);
  /// Stale ids are ignored safely here and in every other call.
  void Destroy(ColliderId id);
  /// Places the collider's frame; ignored (and logged) when a value is not finite.
  void SetTransform(ColliderId id, Vec2 position, float angleRad);
  /// A disabled collider has no contacts and is not found by queries; re-enabling it while it
  /// overlaps another collider reports a new enter.
  void SetEnabled(ColliderId id, bool enabled);
  /// False for disabled colliders and stale ids.
  bool IsEnabled(ColliderId id) const;
  /// The two colliders' shapes overlap where they stand now (borders touching count); false when
  /// either is disabled or stale. Lets a caller drop an enter whose pair an earlier callback separated.
  bool Overlapping(ColliderId a, ColliderId b) const;

  /// Finds new overlaps. Calls onEnter(a, b) once for each pair that began to overlap since the last
  /// Step, where at least one of the two is a trigger (userData of each; `a` was created before `b`).
  /// A pair that separates and overlaps again reports again. onEnter may create, move, disable or
  /// destroy colliders: enters collected for a collider destroyed or disabled by an earlier call in
  /// the same Step are dropped. `dt` in seconds (nothing moves by itself, so it only has to be >= 0).
  void Step(float dt, const std::function<void(uint64_t a, uint64_t b)>& onEnter);

  /// The collider (userData) whose shape contains the world point, borders included; the most
  /// recently created one when several do.
  std::optional<uint64_t> OverlapPoint(Vec2 worldPoint) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
