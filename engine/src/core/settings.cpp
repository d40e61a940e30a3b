// SPDX-License-Identifier: MIT
#include "engine/settings.h"

#include "engine/trace.h"

namespace eng {

// Both setters write the value to the store first, then report key and value as a "store" event if
// tracing is enabled.
void Settings::SetInt(std::string_view key, int32_t value) {
  store_.SetInt(key, value);
  if (trace_ && trace_->enabled()) trace_->Emit("store", {{"key", key}, {"value", value}});
}

void Settings::SetFloat(std::string_view key, float value) {
  store_.SetFloat(key, value);
  if (trace_ && trace_->enabled()) trace_->Emit("store", {{"key", key}, {"value", value}});
}

}  // namespace eng
