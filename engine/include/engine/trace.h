// SPDX-License-Identifier: MIT
#pragma once
// The platform event trace of headless runs: one JSON object per line with "frame", "time" (game
// seconds) and "event", plus the event's own fields.
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/trace_field.h"

namespace eng {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  /// Opens `path` for writing; false (and a log warning) when it cannot be created.
  bool Open(const std::string& path);
  bool enabled() const { return file_ != nullptr; }
  void SetClock(long frame, double gameTime) {
    std::lock_guard lock(mutex_);
    frame_ = frame;
    time_ = gameTime;
  }
  /// Writes one event line; `fields` must be a JSON object (or null for none). Any thread may write
  /// (log lines come from worker threads too); a line carries the clock last set.
  void Emit(std::string_view event, nlohmann::ordered_json fields);
  /// The same with the fields of a TraceEvent call.
  void Emit(std::string_view event, const TraceField* fields, size_t count);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  long frame_ = 0;
  double time_ = 0;
};

}  // namespace eng
