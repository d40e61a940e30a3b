// SPDX-License-Identifier: MIT
#pragma once
// Collects the engine's warning lines while it lives.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace bibo_test {

struct WarningLog {
  std::vector<std::string> lines;
  int sink = eng::AddLogSink([this](eng::LogLevel level, std::string_view text) {
    if (level == eng::LogLevel::Warning) lines.emplace_back(text);
  });
  WarningLog() = default;
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;
  ~WarningLog() { eng::RemoveLogSink(sink); }
  /// True when a warning starts with `prefix` ("AUDIO: ").
  bool Has(std::string_view prefix) const {
    for (const auto& line : lines)
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
  bool HasAudioWarning() const { return Has("AUDIO: "); }
};

}  // namespace bibo_test
