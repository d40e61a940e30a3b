// SPDX-License-Identifier: MIT
#pragma once
// Where the engine's log lines go besides the engine: the terminal and the --log file, for the desktop
// app and the headless runner alike.
#include <cstdio>
#include <string>

namespace bibo {

/// Warnings also go to standard error while it lives; a warning repeated frame after frame (no
/// microphone, say) is printed once until another one comes.
class StderrWarnings {
 public:
  StderrWarnings();
  ~StderrWarnings();
  StderrWarnings(const StderrWarnings&) = delete;
  StderrWarnings& operator=(const StderrWarnings&) = delete;

 private:
  std::string last_;
  int id_;
};

/// --log: every line as "info<TAB>text" or "warning<TAB>text".
class LogFile {
 public:
  LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  /// False when the file cannot be written.
  bool Open(const std::string& path);

 private:
  std::FILE* file_ = nullptr;
  int id_ = 0;
};

}  // namespace bibo
