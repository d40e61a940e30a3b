// SPDX-License-Identifier: MIT
#include "engine/size_slabs.h"

#include <map>
#include <mutex>
#include <new>
#include <utility>

#include <sanitizer/asan_interface.h>

namespace eng {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  // larger items are rare: they come from the general heap
constexpr std::size_t kSlabBytes = 256 * 1024;

// The unused rest of a kind's newest slab.
struct Rest {
  char* next = nullptr;
  char* end = nullptr;
};

struct Slabs {
  std::mutex mutex;  // objects are made on the main thread, but nothing here must depend on it
  // Per size: items given back, each holding the next one's address; any kind of that size takes them.
  void* freed[kLargest / kGrain] = {};
  Rest untyped[kLargest / kGrain];
  std::map<std::pair<const std::type_info*, std::size_t>, Rest> typed;
};

// Never destroyed: objects owned by statics may be freed after every static of this file is gone.
Slabs& TheSlabs() {
  static Slabs* slabs = new Slabs;
  return *slabs;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

}  // namespace

void* TakeSlabItem(std::size_t size, const std::type_info* kind) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t rounded = Rounded(size);
  Slabs& slabs = TheSlabs();
  std::lock_guard lock(slabs.mutex);
  void*& freed = slabs.freed[rounded / kGrain - 1];
  if (void* item = freed) {
    ASAN_UNPOISON_MEMORY_REGION(item, rounded);
    freed = *static_cast<void**>(item);
    return item;
  }
  Rest& rest = kind ? slabs.typed[{kind, rounded}] : slabs.untyped[rounded / kGrain - 1];
  if (static_cast<std::size_t>(rest.end - rest.next) < rounded) {
    rest.next = static_cast<char*>(::operator new(kSlabBytes));
    rest.end = rest.next + kSlabBytes / rounded * rounded;
    // Under the address sanitizer, a read of an item not handed out (or given back) is reported.
    ASAN_POISON_MEMORY_REGION(rest.next, kSlabBytes);
  }
  void* item = rest.next;
  rest.next += rounded;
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
  void*& freed = slabs.freed[rounded / kGrain - 1];
  *static_cast<void**>(item) = freed;
  freed = item;
  ASAN_POISON_MEMORY_REGION(item, rounded);
}

}  // namespace eng
