// SPDX-License-Identifier: MIT
#pragma once
// Reading the JSON files the app is given (scenes, templates, settings, scripts) without letting a bad
// file crash it: nesting is bounded before parsing, and every parser error becomes a message.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

/// Deepest nesting of arrays and objects accepted in one JSON text.
inline constexpr int kMaxJsonNesting = 256;

/// Parses `text`; false and *error ("nested deeper than ...", "malformed JSON: ...", "number out of
/// range: ...") on failure. Never throws.
bool ParseJsonText(std::string_view text, nlohmann::json* out, std::string* error);

/// Largest JSON file read by default, bytes: far above any scene, and a bound on the memory a bad file takes.
inline constexpr size_t kMostJsonFileBytes = 16u << 20;

/// Reads a whole regular file of at most `most` bytes into *text; false and *error naming the file
/// otherwise. A file that cannot be opened sets *missing (when given).
bool ReadTextFile(const std::string& path, std::string* text, std::string* error, bool* missing = nullptr,
                  size_t most = kMostJsonFileBytes);

/// Reads and parses a file; false and *error naming the file on failure. A file that cannot be opened
/// sets *missing (when given) and leaves the message to the caller, who knows what the file is for.
/// Only regular files are read (a FIFO would block until something writes to it), of at most `most` bytes.
bool ReadJsonFile(const std::string& path, nlohmann::json* out, std::string* error, bool* missing = nullptr,
                  size_t most = kMostJsonFileBytes);

}  // namespace eng
