// SPDX-License-Identifier: MIT
#pragma once
// 2D colliders (circle and box). Triggers report OnTriggerEnter2D to the behaviours of both objects;
// colliders follow their object's transform.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace eng {

class Collider2D : public Component {
 public:
  enum class Shape { Circle, Box };
  bool enabled() const { return enabled_; }
  /// A disabled collider has no contacts and is not found by point queries.
  void SetEnabled(bool enabled);
  bool isTrigger() const { return isTrigger_; }
  Shape shape() const { return shape_; }
  /// Moves the physics shape to the object's transform (the engine does this before each physics step).
  void SyncTransform();
  ColliderId id() const { return id_; }

  static void Describe(TypeBuilder<Collider2D>& t);

 protected:
  Shape shape_ = Shape::Circle;
  Vec2 offset_;
  float radius_ = 0.5f;
  Vec2 size_{1, 1};
  bool isTrigger_ = false;
  bool enabled_ = true;

 private:
  friend class Engine;
  void OnAttach() override;
  void OnDetach() override;
  // The shape's offset, radius and half extents under an object scale, in world units.
  struct ScaledShape {
    Vec2 offset;
    float radius;
    Vec2 halfSize;
  };
  ScaledShape ShapeAt(Vec3 scale) const;
  void CreateShape();
  void RefreshEnabled();
  ColliderId id_;
  Vec3 syncedScale_{1, 1, 1};
  size_t listIndex_ = 0;  // place in the engine's collider list, for removal without a search
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() { shape_ = Shape::Circle; }
  float radius() const { return radius_; }
  static void Describe(TypeBuilder<CircleCollider2D>& t);
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() { shape_ = Shape::Box; }
  Vec2 size() const { return size_; }
  static void Describe(TypeBuilder<BoxCollider2D>& t);
};

/// The collider at a world point (the engine's point query), or nullptr.
Collider2D* OverlapPoint(Engine& engine, Vec2 worldPoint);

}  // namespace eng
