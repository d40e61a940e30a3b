// SPDX-License-Identifier: MIT
#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/registry.h"

#include "object_store.h"
#include "engine/size_slabs.h"

namespace eng {

// Keeps the scene tree: parent and child links, transforms held relative to the parent, active
// flags and attached components. World position, rotation and scale are not stored but worked out
// by walking up the parents on each call, as is the active state. SetActive and SetParent read
// that state before they change anything; PropagateActive then compares it with the new one and
// tells the engine if it flipped.
Object::Object(Engine& engine, ObjectHandle handle, std::string name)
    : engine_(engine), handle_(handle), name_(std::move(name)) {}

Object::~Object() = default;

void* Object::operator new(std::size_t size) { return TakeSlabItem(size, &typeid(Object)); }
void Object::operator delete(void* object, std::size_t size) { ReturnSlabItem(object, size); }
void* Component::operator new(std::size_t size) { return TakeSlabItem(size); }
void Component::operator delete(void* component, std::size_t size) { ReturnSlabItem(component, size); }

Engine& Component::engine() const { return object_->engine(); }

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (active_ == active || destroyed_) return;
  bool wasActive = activeInHierarchy();
  active_ = active;
  if (engine_.trace()) engine_.TraceEvent("active", {{"object", name_}, {"path", path()}, {"active", active}});
  PropagateActive(wasActive);
}

void Object::PropagateActive(bool wasActive) {
  if (!inScene_) return;
  bool isActive = activeInHierarchy();
  // Under an inactive parent, switching the object's own flag leaves both values false, so the
  // engine is told nothing.
  if (wasActive == isActive) return;
  if (isActive)
    engine_.OnHierarchyActivated(*this);
  else
    engine_.OnHierarchyDeactivated(*this);
}

namespace {
Vec3 Rotate(Vec3 v, float degrees) {
  float r = degrees * std::numbers::pi_v<float> / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// Scales, turns, then shifts: with a parent at (10, 0), turned 90 degrees and scaled by 2, local
// (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
Vec3 Object::position() const {
  if (!parent_) return localPosition_;
  Vec3 ps = parent_->lossyScale();
  Vec3 scaled{localPosition_.x * ps.x, localPosition_.y * ps.y, localPosition_.z * ps.z};
  Vec3 r = Rotate(scaled, parent_->rotation());
  Vec3 p = parent_->position();
  return {p.x + r.x, p.y + r.y, p.z + r.z};
}

// Undoes the steps of position() in reverse order: shift, turn, scale.
void Object::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec3 p = parent_->position();
  Vec3 d = Rotate({world.x - p.x, world.y - p.y, world.z - p.z}, -parent_->rotation());
  Vec3 ps = parent_->lossyScale();
  // A parent scale of 0 on an axis cannot be undone; the local coordinate there becomes 0 instead
  // of infinite or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  localPosition_ = {div(d.x, ps.x), div(d.y, ps.y), div(d.z, ps.z)};
}

float Object::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

Vec3 Object::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 ps = parent_->lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Object::DetachFromParent() {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->ChildrenChanged();
  } else {
    engine_.objects_->RemoveRoot(this);
  }
  parent_ = nullptr;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  if (destroyed_ || (parent && parent->destroyed_)) {
    LogWarning("ENGINE: '" + name_ + "' cannot move under '" + (parent ? parent->name() : std::string("the scene root")) +
               "': one of them was removed");
    return;
  }
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Taken while the old parent still applies; after the relink position() would answer for the new
  // one.
  Vec3 world = position();
  bool wasActive = activeInHierarchy();
  bool inRoots = engine_.objects_->IsRoot(this);
  // An object still being built may have no parent and not be a root, and then there is nothing to
  // detach.
  if (parent_ || inRoots) DetachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    parent->ChildrenChanged();
  } else if (inScene_) {
    engine_.objects_->AddRoot(this);
  }
  // Just the position is kept: local rotation and scale stay as they are, so the world ones follow
  // the new parent.
  if (keepWorldPosition) SetPosition(world);
  PropagateActive(wasActive);
}

Object* Object::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Takes one name per step and the first child of that name not yet removed, active or not, without
// going back: if the first "a" has no "b", "a/b" gives nullptr even when a second "a" has one. An
// empty path gives the object itself.
Object* Object::Find(std::string_view path) const {
  const Object* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const Object* next = nullptr;
    for (Object* c : cur->children_)
      if (!c->destroyed_ && c->name_ == head) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Object*>(cur);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // The back link, behaviour pointer and type are set before OnAttach runs, so it can already use
  // them.
  raw->object_ = this;
  raw->behaviour_ = dynamic_cast<Behaviour*>(raw);
  if (!raw->type_) raw->type_ = Registry::Get().TypeOf(*raw);
  components_.push_back(std::move(component));
  if (raw->behaviour_) behaviours_.push_back(raw->behaviour_);
  raw->OnAttach();
  // Objects still being built are woken with their scene or copy; one already in the scene is woken now.
  if (raw->behaviour_ && inScene_ && !destroyed_) engine_.WakeAttached(*raw->behaviour_);
  return raw;
}

}  // namespace eng
