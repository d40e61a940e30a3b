// SPDX-License-Identifier: MIT
#pragma once
// A frame walks lists of pointers to tens of thousands of objects, each in its own allocation. Once they
// outgrow the caches, every item's first read waits for memory in turn: the loop's body is too long for
// the processor to start the next item's read by itself. Asking for the item a few places ahead lets
// those waits overlap.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

/// Items ahead of the one in hand whose memory is asked for.
inline constexpr size_t kPrefetchAhead = 8;

/// Asks the cache for the lines of list[i + kPrefetchAhead] (up to four), or of its first `size` bytes
/// where the items are parts of larger objects; out of range or nullptr asks for nothing.
template <class T>
void PrefetchAhead(const std::vector<T*>& list, size_t i, size_t size = sizeof(T)) {
  if (i + kPrefetchAhead >= list.size() || list[i + kPrefetchAhead] == nullptr) return;
  const char* bytes = reinterpret_cast<const char*>(list[i + kPrefetchAhead]);
  for (size_t at = 0; at < std::min<size_t>(size, 256); at += 64) __builtin_prefetch(bytes + at);
}

}  // namespace eng
