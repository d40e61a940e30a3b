// SPDX-License-Identifier: MIT
#include "engine/size_slabs.h"

#include <mutex>
#include <new>

#include <sanitizer/asan_interface.h>

namespace eng {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  // larger items are rare: they come from the general heap
constexpr std::size_t kSlabBytes = 256 * 1024;

struct SizeClass {
  void* freed = nullptr;  // items given back, each holding the next one's address
  char* next = nullptr;   // the unused rest of the newest slab
  char* end = nullptr;
};

struct Slabs {
  std::mutex mutex;  // objects are made on the main thread, but nothing here must depend on it
  SizeClass classes[kLargest / kGrain];
};

// Never destroyed: objects owned by statics may be freed after every static of this file is gone.
Slabs& TheSlabs() {
  static Slabs* slabs = new Slabs;
  return *slabs;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* TakeSlabItem(std::size_t size) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t rounded = Rounded(size);
  Slabs& slabs = TheSlabs();
  std::lock_guard lock(slabs.mutex);
  SizeClass& c = slabs.classes[rounded / kGrain - 1];
  if (void* item = c.freed) {
    ASAN_UNPOISON_MEMORY_REGION(item, rounded);
    c.freed = *static_cast<void**>(item);
    return item;
  }
  if (static_cast<std::size_t>(c.end - c.next) < rounded) {
    c.next = static_cast<char*>(::operator new(kSlabBytes));
    c.end = c.next + kSlabBytes / rounded * rounded;
    // Under the address sanitizer, a read of an item not handed out (or given back) is reported.
    ASAN_POISON_MEMORY_REGION(c.next, kSlabBytes);
  }
  void* item = c.next;
  c.next += rounded;
  ASAN_UNPOISON_MEMORY_REGION(item, rounded);
  return item;
}

void ReturnSlabItem(void* item, std::size_t size) {
  if (!item) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(item);
    return;
  }
  const std::size_t rounded = Rounded(size);
  Slabs& slabs = TheSlabs();
  std::lock_guard lock(slabs.mutex);
  SizeClass& c = slabs.classes[rounded / kGrain - 1];
  *static_cast<void**>(item) = c.freed;
  c.freed = item;
  ASAN_POISON_MEMORY_REGION(item, rounded);
}

}  // namespace eng
