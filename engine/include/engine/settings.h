// SPDX-License-Identifier: MIT
#pragma once
// Behaviours' access to the settings store: reads from memory, writes traced and flushed by the engine at
// the end of the frame.
#include <cstdint>
#include <string_view>

#include "engine/settings_store.h"

namespace eng {

class Trace;

class Settings {
 public:
  Settings(SettingsStore& store, Trace*& trace) : store_(store), trace_(trace) {}
  int32_t GetInt(std::string_view key) const { return store_.GetInt(key); }
  float GetFloat(std::string_view key) const { return store_.GetFloat(key); }
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  SettingsStore& store() { return store_; }

 private:
  SettingsStore& store_;
  Trace*& trace_;
};

}  // namespace eng
