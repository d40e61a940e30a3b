// SPDX-License-Identifier: MIT
#include "engine/collider2d.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"

#include "physics/physics2d.h"

namespace eng {

namespace {
// Ties circle and box colliders to shapes in the physics world. Attaching only lists the collider
// with the Engine; SyncColliders later calls SyncTransform, which makes the shape the first time
// and afterwards carries the object's place, rotation, scale and enabled state over to it. A
// shape's user data is its collider's address, which is how OverlapPoint gets from a hit back to
// the component.
float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
}  // namespace

void Collider2D::Describe(TypeBuilder<Collider2D>& t) {}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& t) {
  t.Field("radius", &CircleCollider2D::radius_);
  t.Field("offset", &CircleCollider2D::offset_);
  t.Field("isTrigger", &CircleCollider2D::isTrigger_);
  t.Field("enabled", &CircleCollider2D::enabled_);
}

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
  t.Field("size", &BoxCollider2D::size_);
  t.Field("offset", &BoxCollider2D::offset_);
  t.Field("isTrigger", &BoxCollider2D::isTrigger_);
  t.Field("enabled", &BoxCollider2D::enabled_);
}

// The physics shape is made lazily at the first sync: scene fields (radius, size) are filled after the
// component is attached.
void Collider2D::OnAttach() { engine().RegisterCollider(this); }

// Resetting id_ brings its generation back to 0, which SyncTransform and SetEnabled read as having
// no shape.
void Collider2D::OnDetach() {
  engine().UnregisterCollider(this);
  engine().physics().Destroy(id_);
  id_ = {};
}

// A circle stays a circle, so it takes the larger scale: radius 0.5 at scale (2, -3) becomes 1.5.
// Sizes drop the sign of the scale, but the offset keeps it and so mirrors with the object.
Collider2D::ScaledShape Collider2D::ShapeAt(Vec3 s) const {
  return {{offset_.x * s.x, offset_.y * s.y},
          radius_ * std::max(std::fabs(s.x), std::fabs(s.y)),
          {std::fabs(size_.x * s.x) / 2, std::fabs(size_.y * s.y) / 2}};
}

void Collider2D::CreateShape() {
  Object& o = object();
  Vec3 p = o.position();
  syncedScale_ = o.lossyScale();
  const ScaledShape shape = ShapeAt(syncedScale_);
  auto data = reinterpret_cast<uint64_t>(this);
  float angle = Radians(o.rotation());
  auto& physics = engine().physics();
  if (shape_ == Shape::Circle)
    id_ = physics.CreateCircle({.userData = data, .position = {p.x, p.y}, .angleRad = angle, .offset = shape.offset,
                                .radius = shape.radius, .isTrigger = isTrigger_});
  else
    id_ = physics.CreateBox({.userData = data, .position = {p.x, p.y}, .angleRad = angle, .offset = shape.offset,
                             .halfSize = shape.halfSize, .isTrigger = isTrigger_});
}

void Collider2D::RefreshEnabled() {
  engine().physics().SetEnabled(id_, enabled_ && object().activeInHierarchy() && !object().isDestroyed());
}

void Collider2D::SyncTransform() {
  Object& o = object();
  if (id_.generation == 0) {
    CreateShape();
  } else {
    auto& physics = engine().physics();
    // An object that changes size every frame (an idle animation) keeps its body: rebuilding it would
    // cost a broad-phase removal and insertion per collider per frame.
    if (!(o.lossyScale() == syncedScale_)) {
      syncedScale_ = o.lossyScale();
      const ScaledShape shape = ShapeAt(syncedScale_);
      if (shape_ == Shape::Circle)
        physics.ResizeCircle(id_, shape.offset, shape.radius);
      else
        physics.ResizeBox(id_, shape.offset, shape.halfSize);
    }
    Vec3 p = o.position();
    physics.SetTransform(id_, {p.x, p.y}, Radians(o.rotation()));
  }
  // Runs on each sync, because the object or a parent may have been switched on or off since the
  // last one.
  RefreshEnabled();
}

void Collider2D::SetEnabled(bool enabled) {
  enabled_ = enabled;
  // Before the first sync there is no shape to switch; SyncTransform applies the stored flag once
  // it has made one.
  if (id_.generation != 0) RefreshEnabled();
}

Collider2D* OverlapPoint(Engine& engine, Vec2 worldPoint) {
  // Objects may have moved since the last physics step, so the shapes are brought up to date
  // before the point is tested.
  engine.SyncColliders();
  auto hit = engine.physics().OverlapPoint(worldPoint);
  return hit ? reinterpret_cast<Collider2D*>(*hit) : nullptr;
}

}  // namespace eng
