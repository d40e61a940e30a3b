// SPDX-License-Identifier: MIT
#include "engine/log.h"

#include <mutex>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

// Lines come from the main thread and from worker threads (the clip decoder). One lock serialises
// them and the sink list; it is recursive because a sink may log, attach or detach sinks.
struct Sinks {
  std::recursive_mutex mutex;
  std::vector<SinkEntry> list;
  int nextId = 1;
};

Sinks& TheSinks() {
  static Sinks sinks;
  return sinks;
}

void Emit(LogLevel level, std::string_view text) {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  // Copy: a sink may attach or detach sinks while it runs.
  auto list = sinks.list;
  for (auto& entry : list) entry.sink(level, text);
}

}  // namespace

int AddLogSink(LogSink sink) {
  Sinks& sinks = TheSinks();
  std::lock_guard lock(sinks.mutex);
  sinks.list.push_back({sinks.nextId, std::move(sink)});
  return sinks.nextId++;
}

void RemoveLogSink(int id) {
  Sinks& sinks = TheSinks();
  // Waits for a line being written on another thread, so the sink's owner may go once this returns.
  std::lock_guard lock(sinks.mutex);
  std::erase_if(sinks.list, [id](const SinkEntry& e) { return e.id == id; });
}

void LogInfo(std::string_view text) { Emit(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Emit(LogLevel::Warning, text); }

}  // namespace eng
