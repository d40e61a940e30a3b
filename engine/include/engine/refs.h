// SPDX-License-Identifier: MIT
#pragma once
// References from one scene object's fields to another object or its component. They resolve to
// nullptr once the target is destroyed.
#include "engine/handle.h"

namespace eng {

class Engine;
class Object;

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(Object* object);  // NOLINT: a reference is naturally made from an object
  Object* get() const;
  Object* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectHandle handle() const { return handle_; }

 private:
  Engine* engine_ = nullptr;
  ObjectHandle handle_;
};

/// A component of another object; components live as long as their object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT
  T* get() const { return object_.get() ? component_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace eng

#include "engine/object.h"

template <class T>
eng::Ref<T>::Ref(T* component)
    : object_(component ? &component->object() : nullptr), component_(component) {}
