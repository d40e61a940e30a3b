// SPDX-License-Identifier: MIT
#include "log_outputs.h"

#include "engine/log.h"

namespace bibo {

// Passes the engine's log lines to standard error and to a file through sinks that capture this,
// so each destructor removes its sink before what the sink writes with goes away.
StderrWarnings::StderrWarnings()
    : id_(eng::AddLogSink([this](eng::LogLevel level, std::string_view text) {
        // Warnings A, A, B, A print as A, B, A.
        if (level != eng::LogLevel::Warning || text == last_) return;
        last_ = text;
        std::fprintf(stderr, "bibo: %.*s\n", static_cast<int>(text.size()), text.data());
      })) {}

StderrWarnings::~StderrWarnings() { eng::RemoveLogSink(id_); }

bool LogFile::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  id_ = eng::AddLogSink([this](eng::LogLevel level, std::string_view text) {
    std::fprintf(file_, "%s\t%.*s\n", level == eng::LogLevel::Info ? "info" : "warning",
                 static_cast<int>(text.size()), text.data());
    // Flushed line by line, so a crash does not lose lines still buffered.
    std::fflush(file_);
  });
  return true;
}

LogFile::~LogFile() {
  if (id_) eng::RemoveLogSink(id_);
  if (file_) std::fclose(file_);
}

}  // namespace bibo
