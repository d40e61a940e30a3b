// SPDX-License-Identifier: MIT
#pragma once
// 2D overlap detection. The engine moves objects by their transforms; this world never moves
// anything and has no physical responses: it only reports which colliders began to overlap and
// which collider lies under a point. Lengths are in world units, angles in radians (counter-clockwise).
//
// Timing rule: whatever was created, moved, enabled or disabled before Step N is reported by Step N.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace eng {

/// A circle collider: a circle of `radius` centred on `offset` in the collider's frame (turned with it).
struct CircleDef {
  uint64_t userData = 0;  ///< handed back in contacts and queries (the engine's Collider2D pointer)
  Vec2 position{};        ///< the collider's frame in the world
  float angleRad = 0;
  Vec2 offset{};
  float radius = 0.5f;
  bool isTrigger = false;
};

/// A box collider: half extents `halfSize`, axis-aligned in the collider's frame, centred on `offset`.
struct BoxDef {
  uint64_t userData = 0;
  Vec2 position{};
  float angleRad = 0;
  Vec2 offset{};
  Vec2 halfSize{0.5f, 0.5f};
  bool isTrigger = false;
};

/// A pair that began to overlap, at least one of the two a trigger; `a` was created before `b`.
struct TriggerEnter {
  ColliderId a, b;
  uint64_t userDataA = 0, userDataB = 0;
};

class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();
  PhysicsWorld2D(PhysicsWorld2D&&) noexcept;
  PhysicsWorld2D& operator=(PhysicsWorld2D&&) noexcept;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// Returns an invalid id (and logs) when the radius is not positive or a value is not finite.
  ColliderId CreateCircle(const CircleDef& def);
  /// Returns an invalid id (and logs) when a half extent is not positive or a value is not finite.
  ColliderId CreateBox(const BoxDef& def);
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
  /// either is disabled or stale. Lets a reader drop an enter whose pair an earlier one separated.
  bool Overlapping(ColliderId a, ColliderId b) const;

  /// Finds new overlaps: each pair that began to overlap since the last Step is listed once in
  /// triggerEnters(), sorted by the creation of `a`, then of `b`; a pair that separates and overlaps
  /// again is listed again. Only colliders created, moved, resized or enabled since the last Step are
  /// looked at. `dt` in seconds (nothing moves by itself, so it is not used).
  void Step(float dt);
  /// The enters found by the last Step, read after it (nothing is called inside the step). The reader
  /// may create, move, disable or destroy colliders as it goes: the list stays as it is until the next
  /// Step, and IsEnabled tells an enter whose collider an earlier one disabled or destroyed.
  const std::vector<TriggerEnter>& triggerEnters() const;

  /// The collider (userData) whose shape contains the world point, borders included; the most
  /// recently created one when several do.
  std::optional<uint64_t> OverlapPoint(Vec2 worldPoint) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
