// SPDX-License-Identifier: MIT
#pragma once
// Font files found through fontconfig by family, so texts draw wherever the fonts are installed (and
// from a self-contained install's own font folder), not only at one distribution's paths.
#include <optional>
#include <string>

namespace eng::backend {

/// A font family the painter asks for, with what it falls back to.
struct FontRequest {
  const char* family;      ///< e.g. "Andika"
  int weight;              ///< fontconfig weight (FC_WEIGHT_BOLD…)
  const char* language;    ///< RFC 3066 code the fallback face must cover ("en", "ar")
  const char32_t* needed;  ///< characters the fallback face must have, 0-terminated
};

struct FontFile {
  std::string path;
  std::string family;   ///< the family found
  bool asked = false;   ///< the family asked for, not a fallback face
};

/// The file of the asked family, else of the system's sans-serif face for its language that has the
/// needed characters; nothing when fontconfig knows no such face. Safe on any thread (one search at a time).
std::optional<FontFile> FindFontFile(const FontRequest& request);

}  // namespace eng::backend
