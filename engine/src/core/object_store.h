// SPDX-License-Identifier: MIT
#pragma once
// The object store: every scene object lives in a slot with a generation (so handles to removed
// objects resolve to nothing), the scene's root objects in order, and the objects removed this frame
// whose memory goes at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"

namespace eng {

class Engine;

class ObjectStore {
 public:
  ObjectStore() = default;
  ObjectStore(const ObjectStore&) = delete;
  ObjectStore& operator=(const ObjectStore&) = delete;

  /// A new object in a free slot: not yet in the scene, under no parent and not a root.
  Object* New(Engine& engine, std::string name);
  /// The live object named by the handle, or nullptr (removed, freed or never made).
  Object* Resolve(ObjectHandle handle) const;
  /// Frees a slot at once; its handles resolve to nothing from now on.
  void Free(uint32_t index);

  const std::vector<Object*>& roots() const { return roots_; }
  void AddRoot(Object* root) { roots_.push_back(root); }
  void RemoveRoot(Object* root);
  bool IsRoot(const Object* object) const;

  /// Keeps a removed object in its parent's children (or the roots) and its memory until FreeDoomed.
  void Doom(Object* object) { doomed_.push_back(object); }
  bool hasDoomed() const { return !doomed_.empty(); }
  /// The removal step: takes every removed object out of its parent's children (or the roots) and
  /// frees its memory.
  void FreeDoomed();
  size_t slotCount() const { return slots_.size(); }
  /// Objects alive now, removed ones not yet freed included.
  size_t liveCount() const { return slots_.size() - freeSlots_.size(); }

  /// The first active object named `name` (a "a/b" path also works), or nullptr.
  Object* Find(std::string_view name) const;
  /// The first active object with the tag, or nullptr.
  Object* FindWithTag(std::string_view tag) const;
  /// All active objects with the tag.
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  /// Every live object, parents before children, in scene order.
  std::vector<Object*> AllObjects() const;

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    uint32_t generation = 1;
  };
  static Object* FindInTree(Object& o, std::string_view name, bool byTag);
  static void FindAllInTree(Object& o, std::string_view tag, std::vector<Object*>& out);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<Object*> roots_;
  std::vector<Object*> doomed_;  // removed, memory freed at the end of the frame
};

}  // namespace eng
