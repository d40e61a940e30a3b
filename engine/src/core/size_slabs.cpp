// SPDX-License-Identifier: MIT
#include "engine/size_slabs.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <sanitizer/asan_interface.h>

namespace eng {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  // larger items are rare: they come from the general heap
// Slabs are aligned to their size, so an item finds its slab's kind from its own address.
constexpr std::size_t kSlabBytes = 64 * 1024;
constexpr std::size_t kHeaderBytes = 64;

// The items of one kind: a type, or the items of one size asked for without a type.
struct Kind {
  // Items given back, each holding the next one's address, oldest first: a scene built again after
  // another was removed whole takes the same places in the same order, and passes still read forward.
  void* oldest = nullptr;
  void* newest = nullptr;
  char* next = nullptr;  // the unused rest of the kind's newest slab
  char* end = nullptr;
};

struct SlabHeader {
  Kind* kind;
};

struct Slabs {
  std::mutex mutex;  // objects are made on the main thread, but nothing here must depend on it
  Kind untyped[kLargest / kGrain];
  std::map<std::pair<const std::type_info*, std::size_t>, Kind> typed;  // map nodes stay where they are
  // Every slab, held here for the program's life: once all of a slab's items are handed out again,
  // nothing else points at its start.
  std::vector<char*> all;
};

// Never destroyed: objects owned by statics may be freed after every static of this file is gone.
Slabs& TheSlabs() {
  static Slabs* slabs = new Slabs;
  return *slabs;
}

std::size_t Rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

void*& NextOf(void* item) { return *static_cast<void**>(item); }

}  // namespace

void* TakeSlabItem(std::size_t size, const std::type_info* type) {
  if (size == 0 || size > kLargest) return ::operator new(size);
  const std::size_t rounded = Rounded(size);
  Slabs& slabs = TheSlabs();
  std::lock_guard lock(slabs.mutex);
  Kind& kind = type ? slabs.typed[{type, rounded}] : slabs.untyped[rounded / kGrain - 1];
  if (void* item = kind.oldest) {
    ASAN_UNPOISON_MEMORY_REGION(item, rounded);
    kind.oldest = NextOf(item);
    if (!kind.oldest) kind.newest = nullptr;
    return item;
  }
  if (static_cast<std::size_t>(kind.end - kind.next) < rounded) {
    auto* slab = static_cast<char*>(::operator new(kSlabBytes, std::align_val_t{kSlabBytes}));
    ::new (slab) SlabHeader{&kind};
    slabs.all.push_back(slab);
    kind.next = slab + kHeaderBytes;
    kind.end = kind.next + (kSlabBytes - kHeaderBytes) / rounded * rounded;
    // Under the address sanitizer, a read of an item not handed out (or given back) is reported.
    ASAN_POISON_MEMORY_REGION(kind.next, kSlabBytes - kHeaderBytes);
  }
  void* item = kind.next;
  kind.next += rounded;
  ASAN_UNPOISON_MEMORY_REGION(item, rounded);
  return item;
}

void ReturnSlabItem(void* item, std::size_t size) {
  if (!item) return;
  if (size == 0 || size > kLargest) {
    ::operator delete(item);
    return;
  }
  const auto slab = reinterpret_cast<std::uintptr_t>(item) & ~std::uintptr_t{kSlabBytes - 1};
  Slabs& slabs = TheSlabs();
  std::lock_guard lock(slabs.mutex);
  Kind& kind = *reinterpret_cast<const SlabHeader*>(slab)->kind;
  NextOf(item) = nullptr;
  ASAN_POISON_MEMORY_REGION(item, Rounded(size));
  if (void* newest = kind.newest) {
    ASAN_UNPOISON_MEMORY_REGION(newest, sizeof(void*));
    NextOf(newest) = item;
    ASAN_POISON_MEMORY_REGION(newest, sizeof(void*));
  } else {
    kind.oldest = item;
  }
  kind.newest = item;
}

}  // namespace eng
