// SPDX-License-Identifier: MIT
#pragma once
// Components and behaviours.
//
// Lifecycle of a behaviour (pinned by tests/engine/core_lifecycle_test.cpp):
//   scene load:    Awake for every behaviour of the scene (active or not), in file order; then
//                  OnEnable for every behaviour whose object is active in the hierarchy.
//   template copy: Awake at once, then OnEnable if the copy is active.
//   added by code: AddComponent on an object already in the scene: Awake at once, then OnEnable if the
//                  object is active (as a template copy).
//   first frame:   Start, once, before the behaviour's first Update, in the first frame its object is
//                  active (an inactive object starts when it is first activated); one made after the
//                  frame's starts (step 3 or 4) starts before its first trigger contact, if that
//                  comes first.
//   every frame:   Update while the object is active in the hierarchy and the behaviour is enabled.
//   activation:    OnEnable / OnDisable whenever the object's activity in the hierarchy changes.
//   removal:       OnDisable (if it was active) and OnDestroy; no more steps from that moment.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/routine.h"

namespace eng {

class Engine;
class Object;
class Collider2D;
class Behaviour;
struct TypeInfo;

class Component {
 public:
  virtual ~Component() = default;
  // Components come from the engine's slabs (engine/size_slabs.h): those made by MakeComponent lie side
  // by side with others of their type in the order they are made, the rest with others of their size.
  static void* operator new(std::size_t size);
  static void operator delete(void* component, std::size_t size);
  Object& object() const { return *object_; }
  Engine& engine() const;
  template <class T>
  T* GetComponent() const;
  /// The registered type (set when the component is made through the registry).
  const TypeInfo* type() const { return type_; }

 protected:
  /// Called once when the component is attached to its object (engine-side set-up).
  virtual void OnAttach() {}
  /// Called when the object is being removed, after the behaviour steps.
  virtual void OnDetach() {}

 private:
  friend class Object;
  friend class Engine;
  friend class Registry;
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Behaviour* behaviour_ = nullptr;  // this, when it is a behaviour (set once at attach)
};

class Behaviour : public Component {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Another 2D collider entered a trigger collider of this object (or this object's collider entered
  /// another's trigger).
  virtual void OnTriggerEnter2D(Collider2D& other) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  /// Calls this behaviour's public handler `handler` after `delaySeconds` of game time.
  void Invoke(std::string_view handler, float delaySeconds);
  /// Calls `handler` after `firstDelay` seconds, then every `period` seconds.
  void InvokeRepeating(std::string_view handler, float firstDelay, float period);
  void CancelInvoke();
  /// Runs `routine` now up to its first wait; the engine resumes it afterwards.
  void StartRoutine(Routine routine);

 private:
  friend class Engine;
  friend class Scheduler;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  uint32_t invokeEpoch_ = 0;  // bumped by CancelInvoke so calls already taken for running are dropped
};

}  // namespace eng

#include "engine/object.h"

template <class T>
T* eng::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
