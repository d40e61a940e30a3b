// SPDX-License-Identifier: MIT
#pragma once
// Scene objects: name, tag, active flags, transform (position, scale, z rotation, parent, ordered
// children) and components.
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/size_slabs.h"

namespace eng {

class Engine;
class Component;
class Behaviour;

/// A new component of type T, in the slabs of its type.
template <class T>
std::unique_ptr<T> MakeComponent() {
  void* memory = TakeSlabItem(sizeof(T), &typeid(T));
  try {
    return std::unique_ptr<T>(::new (memory) T());
  } catch (...) {
    ReturnSlabItem(memory, sizeof(T));
    throw;
  }
}

class Object {
 public:
  Object(Engine& engine, ObjectHandle handle, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // Objects lie side by side in slabs of their own, in the order they are made (engine/size_slabs.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* object, std::size_t size);

  Engine& engine() const { return engine_; }
  ObjectHandle handle() const { return handle_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// The object's own flag.
  bool activeSelf() const { return active_; }
  /// True when the object and all its ancestors are active.
  bool activeInHierarchy() const;
  /// Shows or hides the object; behaviours below it get their enable or disable step.
  void SetActive(bool active);

  // Transform. Local values are relative to the parent; world values follow the parent chain.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  /// Rotation about z in degrees, counter-clockwise.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  /// World position in world units.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World rotation about z in degrees.
  float rotation() const;
  /// World scale (product of the chain; no shear).
  Vec3 lossyScale() const;

  Object* parent() const { return parent_; }
  /// Makes this object the last child of `parent` (nullptr: a root object). Keeps its world position
  /// when `keepWorldPosition`, otherwise keeps its local values.
  void SetParent(Object* parent, bool keepWorldPosition = false);
  // A removed child stays in its parent's list, flagged isDestroyed(), until the removal step at the
  // end of the frame: a loop that removes children by index sees every child once.
  int childCount() const { return static_cast<int>(children_.size()); }
  /// Child by index in order; nullptr when out of range.
  Object* GetChild(int index) const;
  /// A copy of the children in order: a loop over it may create, move or remove children.
  std::vector<Object*> children() const { return {children_.begin(), children_.end()}; }
  /// Direct child or descendant by a "a/b/c" path of names.
  Object* Find(std::string_view path) const;
  /// Names from the root joined by "/".
  std::string path() const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  T* AddComponent() {
    auto owned = MakeComponent<T>();
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  Component* AttachComponent(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// True once Destroy has been asked for: the object gets no more steps and finds skip it.
  bool isDestroyed() const { return destroyed_; }
  /// Kept when another scene loads.
  bool keepAcrossLoads() const { return keepAcrossLoads_; }

 private:
  friend class Engine;
  friend class Behaviour;
  friend class ObjectStore;
  friend class SceneBuilder;
  void DetachFromParent();
  void PropagateActive(bool wasActive);

  void ChildrenChanged() { hasChildren_ = !children_.empty(); }

  // What every frame reads lies on the object's first cache line (objects are 192 bytes, side by side
  // in slabs aligned to lines): the transform, the flags, and where its list of behaviours starts and
  // ends, which the updates read for every object. The names come last.
  Engine& engine_;
  Object* parent_ = nullptr;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
  bool active_ : 1 = true;
  bool destroyed_ : 1 = false;
  bool keepAcrossLoads_ : 1 = false;
  bool inScene_ : 1 = false;      // false while a scene or a template copy is still being built
  bool hasChildren_ : 1 = false;  // children_ is not empty: the updates look no further for most objects
  // Its components that are behaviours, in the same order: a frame's updates read this short list
  // instead of every component.
  std::vector<Behaviour*, SlabAllocator<Behaviour*>> behaviours_;
  std::vector<Object*, SlabAllocator<Object*>> children_;  // ChildrenChanged after every change
  std::vector<std::unique_ptr<Component>> components_;
  ObjectHandle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
};

template <class T>
T* Object::GetComponentInChildren() const {
  if (T* t = GetComponent<T>()) return t;
  for (Object* c : children_)
    if (T* t = c->GetComponentInChildren<T>()) return t;
  return nullptr;
}

}  // namespace eng
