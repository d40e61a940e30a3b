#include "engine/log.h"

#include <utility>
#include <vector>

namespace eng {
namespace {

struct SinkEntry {
  int id;
  LogSink sink;
};

std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

void Emit(LogLevel level, std::string_view text) {
  // Copy: a sink may attach or detach sinks while it runs.
  auto sinks = Sinks();
  for (auto& entry : sinks) entry.sink(level, text);
}

}  // namespace

int AddLogSink(LogSink sink) {
  static int next_id = 1;
  Sinks().push_back({next_id, std::move(sink)});
  return next_id++;
}

void RemoveLogSink(int id) {
  auto& sinks = Sinks();
  std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void LogInfo(std::string_view text) { Emit(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Emit(LogLevel::Warning, text); }

}  // namespace eng
