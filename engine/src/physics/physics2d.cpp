// SPDX-License-Identifier: MIT
#include "physics/physics2d.h"

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace eng {
namespace {

struct Slot {
  b2Body* body = nullptr;  // null while the slot is free
  uint64_t userData = 0;
  uint64_t creationOrder = 0;
  uint32_t generation = 1;
  bool isTrigger = false;
};

bool IsFinite(float v) { return std::isfinite(v); }
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

uint32_t SlotIndexOf(b2Fixture* fixture) { return static_cast<uint32_t>(fixture->GetUserData().pointer); }

// `placed`: the position and angle that go with the shape are finite.
bool CircleIsValid(Vec2 offset, float radius, const char* what, bool placed = true) {
  if (placed && IsFinite(offset) && IsFinite(radius) && radius > 0.0f) return true;
  LogWarning("PHYSICS: circle with radius " + std::to_string(radius) + " or its transform is invalid; not " + what);
  return false;
}

bool BoxIsValid(Vec2 offset, Vec2 halfSize, const char* what, bool placed = true) {
  if (placed && IsFinite(offset) && IsFinite(halfSize) && halfSize.x > 0.0f && halfSize.y > 0.0f) return true;
  LogWarning("PHYSICS: box with half size " + std::to_string(halfSize.x) + " x " + std::to_string(halfSize.y) +
             " or its transform is invalid; not " + what);
  return false;
}

void SetCircle(b2CircleShape* circle, Vec2 offset, float radius) {
  circle->m_p = ToB2(offset);
  circle->m_radius = radius;
}

void SetBox(b2PolygonShape* box, Vec2 offset, Vec2 halfSize) {
  box->SetAsBox(halfSize.x, halfSize.y, ToB2(offset), 0.0f);
  // Box2D gives polygons a skin for its solver, which would make boxes overlap a little before they
  // touch; sensors never reach the solver, so the exact outline is used.
  box->m_radius = 0.0f;
}

}  // namespace

// Every collider is a body with one sensor fixture: a trigger a dynamic body, anything else a static one
// (Box2D forms sensor contacts only when one body is dynamic, and only pairs with a trigger are
// tracked), in a world without gravity or sleep (a sleeping body's contacts stop updating), so Box2D
// never moves anything; our own isTrigger flag decides what is reported.
struct PhysicsWorld2D::Impl final : b2ContactListener, b2ContactFilter {
  b2World world{b2Vec2(0.0f, 0.0f)};
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  uint64_t nextCreationOrder = 0;
  std::vector<TriggerEnter> enters;  // filled by BeginContact during b2World::Step, read after it

  Impl() {
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetAllowSleeping(false);
    world.SetContinuousPhysics(false);
  }

  ColliderId IdOf(uint32_t index) const { return {index, slots[index].generation}; }

  const Slot* Find(ColliderId id) const {
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.body != nullptr && slot.generation == id.generation ? &slot : nullptr;
  }

  // Pairs of two non-triggers are never reported, so Box2D need not track them at all.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return slots[SlotIndexOf(a)].isTrigger || slots[SlotIndexOf(b)].isTrigger;
  }

  void BeginContact(b2Contact* contact) override {
    uint32_t a = SlotIndexOf(contact->GetFixtureA());
    uint32_t b = SlotIndexOf(contact->GetFixtureB());
    if (slots[a].creationOrder > slots[b].creationOrder) std::swap(a, b);
    enters.push_back({IdOf(a), IdOf(b), slots[a].userData, slots[b].userData});
  }

  ColliderId Create(uint64_t userData, Vec2 position, float angleRad, const b2Shape& shape, bool isTrigger) {
    uint32_t index;
    if (freeSlots.empty()) {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    } else {
      index = freeSlots.back();
      freeSlots.pop_back();
    }
    b2BodyDef bodyDef;
    // Static bodies are never solved: a frame with thousands of plain colliders costs their moves alone.
    bodyDef.type = isTrigger ? b2_dynamicBody : b2_staticBody;
    bodyDef.position = ToB2(position);
    bodyDef.angle = angleRad;
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.isSensor = true;
    fixtureDef.userData.pointer = index;

    Slot& slot = slots[index];
    slot.userData = userData;
    slot.creationOrder = nextCreationOrder++;
    slot.isTrigger = isTrigger;
    // Filled before the fixture exists: Box2D's callbacks find the slot through the fixture.
    slot.body = world.CreateBody(&bodyDef);
    slot.body->CreateFixture(&fixtureDef);
    return IdOf(index);
  }
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;
PhysicsWorld2D::PhysicsWorld2D(PhysicsWorld2D&&) noexcept = default;
PhysicsWorld2D& PhysicsWorld2D::operator=(PhysicsWorld2D&&) noexcept = default;

ColliderId PhysicsWorld2D::CreateCircle(const CircleDef& def) {
  if (!CircleIsValid(def.offset, def.radius, "created", IsFinite(def.position) && IsFinite(def.angleRad))) return {};
  b2CircleShape circle;
  SetCircle(&circle, def.offset, def.radius);
  return impl_->Create(def.userData, def.position, def.angleRad, circle, def.isTrigger);
}

ColliderId PhysicsWorld2D::CreateBox(const BoxDef& def) {
  if (!BoxIsValid(def.offset, def.halfSize, "created", IsFinite(def.position) && IsFinite(def.angleRad))) return {};
  b2PolygonShape box;
  SetBox(&box, def.offset, def.halfSize);
  return impl_->Create(def.userData, def.position, def.angleRad, box, def.isTrigger);
}

// The shape is changed inside its fixture rather than replaced, so the body, its place in the broad-phase
// and its contacts stay; putting the body where it is refits the fixture's bounds to the new shape.
void PhysicsWorld2D::ResizeCircle(ColliderId id, Vec2 offset, float radius) {
  const Slot* slot = impl_->Find(id);
  if (slot == nullptr || !CircleIsValid(offset, radius, "resized")) return;
  b2Fixture* fixture = slot->body->GetFixtureList();
  if (fixture->GetType() != b2Shape::e_circle) return;
  SetCircle(static_cast<b2CircleShape*>(fixture->GetShape()), offset, radius);
  slot->body->SetTransform(slot->body->GetPosition(), slot->body->GetAngle());
}

void PhysicsWorld2D::ResizeBox(ColliderId id, Vec2 offset, Vec2 halfSize) {
  const Slot* slot = impl_->Find(id);
  if (slot == nullptr || !BoxIsValid(offset, halfSize, "resized")) return;
  b2Fixture* fixture = slot->body->GetFixtureList();
  if (fixture->GetType() != b2Shape::e_polygon) return;
  SetBox(static_cast<b2PolygonShape*>(fixture->GetShape()), offset, halfSize);
  slot->body->SetTransform(slot->body->GetPosition(), slot->body->GetAngle());
}

void PhysicsWorld2D::Destroy(ColliderId id) {
  if (impl_->Find(id) == nullptr) return;
  Slot& slot = impl_->slots[id.index];
  impl_->world.DestroyBody(slot.body);
  slot.body = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  impl_->freeSlots.push_back(id.index);
}

void PhysicsWorld2D::SetTransform(ColliderId id, Vec2 position, float angleRad) {
  const Slot* slot = impl_->Find(id);
  if (slot == nullptr) return;
  if (!IsFinite(position) || !IsFinite(angleRad)) {
    LogWarning("PHYSICS: ignored a transform that is not finite");
    return;
  }
  slot->body->SetTransform(ToB2(position), angleRad);
}

void PhysicsWorld2D::SetEnabled(ColliderId id, bool enabled) {
  if (const Slot* slot = impl_->Find(id)) slot->body->SetEnabled(enabled);
}

bool PhysicsWorld2D::IsEnabled(ColliderId id) const {
  const Slot* slot = impl_->Find(id);
  return slot != nullptr && slot->body->IsEnabled();
}

bool PhysicsWorld2D::Overlapping(ColliderId a, ColliderId b) const {
  const Slot* sa = impl_->Find(a);
  const Slot* sb = impl_->Find(b);
  if (sa == nullptr || sb == nullptr || !sa->body->IsEnabled() || !sb->body->IsEnabled()) return false;
  const b2Fixture* fa = sa->body->GetFixtureList();
  const b2Fixture* fb = sb->body->GetFixtureList();
  return b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, sa->body->GetTransform(), sb->body->GetTransform());
}

void PhysicsWorld2D::Step(float dt) {
  impl_->enters.clear();
  // Contacts for what moved since the last Step are created at the start of b2World::Step and
  // tested in the same call, so they are listed now.
  impl_->world.Step(dt > 0.0f ? dt : 0.0f, 1, 1);
}

const std::vector<TriggerEnter>& PhysicsWorld2D::triggerEnters() const { return impl_->enters; }

std::optional<uint64_t> PhysicsWorld2D::OverlapPoint(Vec2 worldPoint) const {
  if (!IsFinite(worldPoint)) {
    LogWarning("PHYSICS: point query at a position that is not finite");
    return std::nullopt;
  }
  // The tree returns every fixture whose enlarged bounds hold the point; the shape test decides.
  struct PointQuery final : b2QueryCallback {
    const std::vector<Slot>& slots;
    b2Vec2 point;
    const Slot* best = nullptr;
    PointQuery(const std::vector<Slot>& s, b2Vec2 p) : slots(s), point(p) {}
    bool ReportFixture(b2Fixture* fixture) override {
      const Slot& slot = slots[SlotIndexOf(fixture)];
      if ((best == nullptr || slot.creationOrder > best->creationOrder) && fixture->TestPoint(point)) {
        best = &slot;
      }
      return true;
    }
  };
  PointQuery query(impl_->slots, ToB2(worldPoint));
  b2AABB bounds;
  bounds.lowerBound = bounds.upperBound = query.point;
  impl_->world.QueryAABB(&query, bounds);
  if (query.best == nullptr) return std::nullopt;
  return query.best->userData;
}

}  // namespace eng
