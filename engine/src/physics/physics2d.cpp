// SPDX-License-Identifier: MIT
#include "physics/physics2d.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace eng {
namespace {

struct Slot {
  b2Transform xf;
  Vec2 offset{};
  Vec2 size{};  // the radius in x for a circle, the half extents for a box
  uint64_t userData = 0;
  uint64_t creationOrder = 0;
  uint32_t generation = 1;
  int32_t proxy = b2_nullNode;  // in its tree while enabled
  // Its tree node's bounds, kept here too: a frame checks every moved collider against them, and the
  // nodes of a large tree lie far apart.
  b2AABB treeBounds;
  bool used = false;            // false while the slot is free
  bool isBox = false;
  bool isTrigger = false;
  bool enabled = false;
  bool unfitted = false;  // no trigger, and moved since the tree of others was refitted: listed in `unfitted`
  // The number of the coming Step when it was last created, placed, resized or enabled (and so listed in
  // `changed`); 0 once disabled. A Step forgets every change by counting on, without reading the slots.
  uint64_t changedFor = 0;
  // The colliders it overlapped at the last Step, sorted by slot; only pairs with a trigger are kept.
  std::vector<uint32_t> touching;
};

bool IsFinite(float v) { return std::isfinite(v); }
bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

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

// A slot's outline as a Box2D shape, for Box2D's own overlap and point tests.
struct ShapeOf {
  b2CircleShape circle;
  b2PolygonShape box;
  const b2Shape* shape;

  explicit ShapeOf(const Slot& slot) {
    if (slot.isBox) {
      box.SetAsBox(slot.size.x, slot.size.y, ToB2(slot.offset), 0.0f);
      // Box2D gives polygons a skin for its solver, which would make boxes overlap a little before they
      // touch; the exact outline is used.
      box.m_radius = 0.0f;
      shape = &box;
    } else {
      circle.m_p = ToB2(slot.offset);
      circle.m_radius = slot.size.x;
      shape = &circle;
    }
  }
};

b2AABB BoundsOf(const Slot& slot) {
  b2AABB bounds;
  ShapeOf(slot).shape->ComputeAABB(&bounds, slot.xf, 0);
  return bounds;
}

// World units the trees' bounds reach past a shape, on top of Box2D's own margin: a collider moving a
// few hundredths a frame (a swaying balloon) is put back into its tree every few dozen frames instead of
// every few, which in a tree of thousands is most of a frame's physics.
constexpr float kTreeMargin = 0.4f;

b2AABB TreeBoundsOf(const Slot& slot) {
  b2AABB bounds = BoundsOf(slot);
  const b2Vec2 margin(kTreeMargin, kTreeMargin);
  bounds.lowerBound -= margin;
  bounds.upperBound += margin;
  return bounds;
}

bool ShapesOverlap(const Slot& a, const Slot& b) {
  return b2TestOverlap(ShapeOf(a).shape, 0, ShapeOf(b).shape, 0, a.xf, b.xf);
}

// Inserts `value` into the sorted list unless it is there.
void InsertSorted(std::vector<uint32_t>& list, uint32_t value) {
  auto at = std::lower_bound(list.begin(), list.end(), value);
  if (at == list.end() || *at != value) list.insert(at, value);
}

void EraseSorted(std::vector<uint32_t>& list, uint32_t value) {
  auto at = std::lower_bound(list.begin(), list.end(), value);
  if (at != list.end() && *at == value) list.erase(at);
}

}  // namespace

// Our own overlap world on Box2D's bounding-volume trees and shape tests: triggers and other colliders
// live in two trees, so a collider that is no trigger is only ever tested against triggers (pairs of two
// non-triggers are never reported), and a Step only looks at what changed since the last one: a frame
// costs its changed colliders and their trigger pairs, however densely the rest is packed.
struct PhysicsWorld2D::Impl {
  std::vector<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<uint32_t> changed;
  std::vector<uint32_t> changedTriggers;  // those of `changed` that are triggers
  uint64_t nextStep = 1;                   // the number of the coming Step
  size_t enabledTriggers = 0;
  // Only a trigger's query and a point query read the tree of others, so it is refitted when one comes:
  // a scene of thousands of swaying colliders and no moving trigger does not rebuild it frame after frame.
  std::vector<uint32_t> unfitted;
  b2DynamicTree triggers;
  b2DynamicTree others;
  uint64_t nextCreationOrder = 0;
  std::vector<TriggerEnter> enters;
  std::vector<uint32_t> found;  // scratch for a Step's tree queries

  ColliderId IdOf(uint32_t index) const { return {index, slots[index].generation}; }

  const Slot* Find(ColliderId id) const {
    if (id.generation == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.used && slot.generation == id.generation ? &slot : nullptr;
  }
  Slot* Find(ColliderId id) { return const_cast<Slot*>(std::as_const(*this).Find(id)); }

  b2DynamicTree& TreeOf(const Slot& slot) { return slot.isTrigger ? triggers : others; }

  void MarkChanged(uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.enabled) return;
    // A point query between two Steps may have refitted the others already: a later move unfits it again.
    if (!slot.isTrigger && !slot.unfitted) {
      slot.unfitted = true;
      unfitted.push_back(index);
    }
    if (slot.changedFor == nextStep) return;
    slot.changedFor = nextStep;
    changed.push_back(index);
    if (slot.isTrigger) changedTriggers.push_back(index);
  }

  void Enable(uint32_t index) {
    Slot& slot = slots[index];
    slot.enabled = true;
    if (slot.isTrigger) ++enabledTriggers;
    b2DynamicTree& tree = TreeOf(slot);
    slot.proxy = tree.CreateProxy(TreeBoundsOf(slot), reinterpret_cast<void*>(uintptr_t{index}));
    slot.treeBounds = tree.GetFatAABB(slot.proxy);
    MarkChanged(index);
  }

  // Out of its tree, and every pair it was in forgotten: enabled again, it enters anew.
  void Disable(uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.enabled) return;
    TreeOf(slot).DestroyProxy(slot.proxy);
    slot.proxy = b2_nullNode;
    slot.enabled = false;
    if (slot.isTrigger) --enabledTriggers;
    slot.changedFor = 0;  // a stale entry in `changed` or `unfitted` is skipped by its mark
    slot.unfitted = false;
    for (uint32_t other : slot.touching) EraseSorted(slots[other].touching, index);
    slot.touching.clear();
  }

  // Puts a collider back into its tree where its bounds left its tree bounds.
  void Fit(Slot& slot) {
    if (slot.treeBounds.Contains(BoundsOf(slot))) return;
    b2DynamicTree& tree = TreeOf(slot);
    tree.MoveProxy(slot.proxy, TreeBoundsOf(slot), b2Vec2(0.0f, 0.0f));
    slot.treeBounds = tree.GetFatAABB(slot.proxy);
  }

  bool ChangedNow(uint32_t index) const { return slots[index].changedFor == nextStep; }

  // Refits the triggers' tree to the triggers that changed: every query sees them where they stand now.
  void Refit() {
    for (uint32_t index : changedTriggers)
      if (ChangedNow(index)) Fit(slots[index]);
  }

  // Refits the tree of others to every collider that moved since the last time: for the queries that
  // read it.
  void FitOthers() {
    for (uint32_t index : unfitted) {
      Slot& slot = slots[index];
      if (!slot.unfitted) continue;
      slot.unfitted = false;
      Fit(slot);
    }
    unfitted.clear();
  }

  // The colliders `index` overlaps now, sorted by slot: triggers, and for a trigger everything else too.
  void FindTouching(uint32_t index) {
    const Slot& slot = slots[index];
    found.clear();
    struct Query {
      Impl* impl;
      const b2DynamicTree* tree;
      uint32_t self;
      bool QueryCallback(int32_t proxy) {
        const auto other = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree->GetUserData(proxy)));
        if (other != self && ShapesOverlap(impl->slots[self], impl->slots[other])) impl->found.push_back(other);
        return true;
      }
    };
    const b2AABB bounds = BoundsOf(slot);
    Query inTriggers{this, &triggers, index};
    triggers.Query(&inTriggers, bounds);
    if (slot.isTrigger) {
      Query inOthers{this, &others, index};
      others.Query(&inOthers, bounds);
    }
    std::sort(found.begin(), found.end());
  }

  void AddEnter(uint32_t a, uint32_t b) {
    if (slots[a].creationOrder > slots[b].creationOrder) std::swap(a, b);
    enters.push_back({IdOf(a), IdOf(b), slots[a].userData, slots[b].userData});
  }

  // Compares a changed collider's overlaps now with those of the last Step: pairs that began are
  // entered, pairs that ended are forgotten. A pair both of whose colliders changed is settled by the
  // first one.
  void SettlePairs(uint32_t index) {
    FindTouching(index);
    std::vector<uint32_t> before = std::move(slots[index].touching);
    size_t i = 0, j = 0;
    while (i < before.size() || j < found.size()) {
      if (j == found.size() || (i < before.size() && before[i] < found[j])) {
        EraseSorted(slots[before[i++]].touching, index);
      } else if (i == before.size() || found[j] < before[i]) {
        InsertSorted(slots[found[j]].touching, index);
        AddEnter(index, found[j++]);
      } else {
        ++i;
        ++j;
      }
    }
    slots[index].touching = found;
  }

  void Step() {
    enters.clear();
    Refit();
    if (std::any_of(changedTriggers.begin(), changedTriggers.end(), [this](uint32_t i) { return ChangedNow(i); }))
      FitOthers();
    // Every pair has a trigger in it, and a disabled trigger forgets its pairs: without an enabled one
    // there is nothing to begin or end, and the changed colliders are not read again.
    if (enabledTriggers > 0)
      for (uint32_t index : changed)
        if (ChangedNow(index)) SettlePairs(index);
    changed.clear();
    changedTriggers.clear();
    ++nextStep;
    // In the order the pairs' colliders were created, so the order does not depend on the trees.
    std::sort(enters.begin(), enters.end(), [this](const TriggerEnter& x, const TriggerEnter& y) {
      const uint64_t xa = slots[x.a.index].creationOrder, ya = slots[y.a.index].creationOrder;
      return xa != ya ? xa < ya : slots[x.b.index].creationOrder < slots[y.b.index].creationOrder;
    });
  }

  ColliderId Create(uint64_t userData, Vec2 position, float angleRad, bool isBox, Vec2 offset, Vec2 size,
                    bool isTrigger) {
    uint32_t index;
    if (freeSlots.empty()) {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    } else {
      index = freeSlots.back();
      freeSlots.pop_back();
    }
    Slot& slot = slots[index];
    slot.xf.Set(ToB2(position), angleRad);
    slot.offset = offset;
    slot.size = size;
    slot.userData = userData;
    slot.creationOrder = nextCreationOrder++;
    slot.used = true;
    slot.isBox = isBox;
    slot.isTrigger = isTrigger;
    Enable(index);
    return IdOf(index);
  }

  void Resize(ColliderId id, bool isBox, Vec2 offset, Vec2 size) {
    Slot* slot = Find(id);
    if (slot == nullptr || slot->isBox != isBox || (slot->offset == offset && slot->size == size)) return;
    slot->offset = offset;
    slot->size = size;
    MarkChanged(id.index);
  }
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;
PhysicsWorld2D::PhysicsWorld2D(PhysicsWorld2D&&) noexcept = default;
PhysicsWorld2D& PhysicsWorld2D::operator=(PhysicsWorld2D&&) noexcept = default;

ColliderId PhysicsWorld2D::CreateCircle(const CircleDef& def) {
  if (!CircleIsValid(def.offset, def.radius, "created", IsFinite(def.position) && IsFinite(def.angleRad))) return {};
  return impl_->Create(def.userData, def.position, def.angleRad, false, def.offset, {def.radius, def.radius},
                       def.isTrigger);
}

ColliderId PhysicsWorld2D::CreateBox(const BoxDef& def) {
  if (!BoxIsValid(def.offset, def.halfSize, "created", IsFinite(def.position) && IsFinite(def.angleRad))) return {};
  return impl_->Create(def.userData, def.position, def.angleRad, true, def.offset, def.halfSize, def.isTrigger);
}

void PhysicsWorld2D::ResizeCircle(ColliderId id, Vec2 offset, float radius) {
  if (impl_->Find(id) == nullptr || !CircleIsValid(offset, radius, "resized")) return;
  impl_->Resize(id, false, offset, {radius, radius});
}

void PhysicsWorld2D::ResizeBox(ColliderId id, Vec2 offset, Vec2 halfSize) {
  if (impl_->Find(id) == nullptr || !BoxIsValid(offset, halfSize, "resized")) return;
  impl_->Resize(id, true, offset, halfSize);
}

void PhysicsWorld2D::Destroy(ColliderId id) {
  Slot* slot = impl_->Find(id);
  if (slot == nullptr) return;
  impl_->Disable(id.index);
  slot->used = false;
  if (++slot->generation == 0) slot->generation = 1;
  impl_->freeSlots.push_back(id.index);
}

void PhysicsWorld2D::SetTransform(ColliderId id, Vec2 position, float angleRad) {
  Slot* slot = impl_->Find(id);
  if (slot == nullptr) return;
  if (!IsFinite(position) || !IsFinite(angleRad)) {
    LogWarning("PHYSICS: ignored a transform that is not finite");
    return;
  }
  b2Transform xf;
  xf.Set(ToB2(position), angleRad);
  if (xf.p == slot->xf.p && xf.q.s == slot->xf.q.s && xf.q.c == slot->xf.q.c) return;
  slot->xf = xf;
  impl_->MarkChanged(id.index);
}

void PhysicsWorld2D::SetEnabled(ColliderId id, bool enabled) {
  const Slot* slot = impl_->Find(id);
  if (slot == nullptr || slot->enabled == enabled) return;
  if (enabled)
    impl_->Enable(id.index);
  else
    impl_->Disable(id.index);
}

bool PhysicsWorld2D::IsEnabled(ColliderId id) const {
  const Slot* slot = impl_->Find(id);
  return slot != nullptr && slot->enabled;
}

bool PhysicsWorld2D::Overlapping(ColliderId a, ColliderId b) const {
  const Slot* sa = impl_->Find(a);
  const Slot* sb = impl_->Find(b);
  if (sa == nullptr || sb == nullptr || !sa->enabled || !sb->enabled) return false;
  return ShapesOverlap(*sa, *sb);
}

void PhysicsWorld2D::Step(float) { impl_->Step(); }

const std::vector<TriggerEnter>& PhysicsWorld2D::triggerEnters() const { return impl_->enters; }

std::optional<uint64_t> PhysicsWorld2D::OverlapPoint(Vec2 worldPoint) const {
  if (!IsFinite(worldPoint)) {
    LogWarning("PHYSICS: point query at a position that is not finite");
    return std::nullopt;
  }
  impl_->Refit();
  impl_->FitOthers();
  // The trees return every collider whose enlarged bounds hold the point; the shape test decides.
  struct PointQuery {
    const b2DynamicTree* tree;
    const std::vector<Slot>& slots;
    b2Vec2 point;
    const Slot* best = nullptr;
    bool QueryCallback(int32_t proxy) {
      const Slot& slot = slots[reinterpret_cast<uintptr_t>(tree->GetUserData(proxy))];
      if ((best == nullptr || slot.creationOrder > best->creationOrder) && ShapeOf(slot).shape->TestPoint(slot.xf, point))
        best = &slot;
      return true;
    }
  };
  b2AABB bounds;
  bounds.lowerBound = bounds.upperBound = ToB2(worldPoint);
  PointQuery query{&impl_->triggers, impl_->slots, bounds.lowerBound};
  impl_->triggers.Query(&query, bounds);
  query.tree = &impl_->others;
  impl_->others.Query(&query, bounds);
  if (query.best == nullptr) return std::nullopt;
  return query.best->userData;
}

}  // namespace eng
