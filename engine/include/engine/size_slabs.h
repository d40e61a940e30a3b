// SPDX-License-Identifier: MIT
#pragma once
// Memory for scene objects, their components and their short lists. A frame walks each kind of them in
// the order they were made (colliders, animators, behaviours, their objects); at tens of thousands, where
// the general heap puts them decides the frame's speed, and that shifts with every string made and freed
// while copies are built. Here items of one kind (a type, or else a size) are cut side by side from
// slabs of their own in the order they are asked for, so each pass reads memory forward and nothing of
// the other kinds. Freed items are handed out again first, to their own kind, oldest first; the slabs
// last as long as the program.
#include <cstddef>
#include <typeinfo>

namespace eng {

/// Memory for one item of `size` bytes, aligned like the general heap's; `kind` is the item's type, or
/// nullptr for items of any type that share their size's slabs.
void* TakeSlabItem(std::size_t size, const std::type_info* kind = nullptr);
/// Gives back an item from TakeSlabItem with the same size.
void ReturnSlabItem(void* item, std::size_t size);

/// For the buffers of an object's short lists (its behaviours, its children).
template <class T>
struct SlabAllocator {
  using value_type = T;
  SlabAllocator() = default;
  template <class U>
  SlabAllocator(const SlabAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
  T* allocate(std::size_t n) { return static_cast<T*>(TakeSlabItem(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { ReturnSlabItem(p, n * sizeof(T)); }
  friend bool operator==(SlabAllocator, SlabAllocator) { return true; }
};

}  // namespace eng
