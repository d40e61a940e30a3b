// SPDX-License-Identifier: MIT
#pragma once
// The toy lists that show one entry at a time (the spinner chooser, the toy carousel).
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/refs.h"

namespace bibo {

/// Shows or hides entry `index` of `list`; nothing when the index is outside it or the entry is gone.
inline void SetEntryShown(const std::vector<eng::ObjectRef>& list, int32_t index, bool shown) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return;
  if (eng::Object* entry = list[static_cast<size_t>(index)].get()) entry->SetActive(shown);
}

}  // namespace bibo
