// SPDX-License-Identifier: MIT
#pragma once
// Engine log: information and warning lines, fanned out to the attached sinks.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Info, Warning };

/// Receives every log line, one line at a time, on the thread that wrote it (worker threads log too);
/// attach with AddLogSink, detach with RemoveLogSink (which waits for a line being written).
using LogSink = std::function<void(LogLevel, std::string_view text)>;

int AddLogSink(LogSink sink);
void RemoveLogSink(int id);

/// Writes an information line ("info<TAB>text" in log files).
void LogInfo(std::string_view text);
/// Writes a warning line ("warning<TAB>text" in log files).
void LogWarning(std::string_view text);

}  // namespace eng
