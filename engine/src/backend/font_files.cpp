// SPDX-License-Identifier: MIT
#include "backend/font_files.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <mutex>

#include "engine/backend.h"
#include "engine/log.h"

namespace eng {

bool AddAppFontFolder(const std::string& folder) {
  return FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str())) == FcTrue;
}

namespace backend {

namespace {

// The best face fontconfig has for the pattern, with the file it lives in; nothing when it has none.
struct Match {
  FcPattern* pattern = nullptr;
  explicit Match(FcPattern* asked) {
    FcConfigSubstitute(nullptr, asked, FcMatchPattern);
    FcDefaultSubstitute(asked);
    FcResult result;
    pattern = FcFontMatch(nullptr, asked, &result);
    FcPatternDestroy(asked);
  }
  ~Match() {
    if (pattern) FcPatternDestroy(pattern);
  }
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  std::string String(const char* key, int index = 0) const {
    FcChar8* value = nullptr;
    if (!pattern || FcPatternGetString(pattern, key, index, &value) != FcResultMatch) return "";
    return reinterpret_cast<const char*>(value);
  }
  bool HasFamily(const char* family) const {
    for (int i = 0; !String(FC_FAMILY, i).empty(); ++i)
      if (strcasecmp(String(FC_FAMILY, i).c_str(), family) == 0) return true;
    return false;
  }
  bool Covers(const char32_t* needed) const {
    FcCharSet* chars = nullptr;
    if (!pattern || FcPatternGetCharSet(pattern, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
    for (const char32_t* c = needed; *c; ++c)
      if (!FcCharSetHasChar(chars, *c)) return false;
    return true;
  }
};

}  // namespace

std::optional<FontFile> FindFontFile(const FontRequest& request) {
  // Painters look fonts up on their own threads; fontconfig's first use sets up shared state.
  static std::mutex searching;
  std::lock_guard lock(searching);
  FcPattern* asked = FcPatternCreate();
  FcPatternAddString(asked, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family));
  FcPatternAddInteger(asked, FC_WEIGHT, request.weight);
  Match exact(asked);
  // fontconfig answers every question with some face: the family is checked, not assumed.
  if (exact.HasFamily(request.family) && !exact.String(FC_FILE).empty())
    return FontFile{exact.String(FC_FILE), request.family, true};

  FcPattern* any = FcPatternCreate();
  FcPatternAddString(any, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(any, FC_WEIGHT, request.weight);
  FcPatternAddString(any, FC_LANG, reinterpret_cast<const FcChar8*>(request.language));
  Match fallback(any);
  if (fallback.String(FC_FILE).empty() || !fallback.Covers(request.needed)) return std::nullopt;
  return FontFile{fallback.String(FC_FILE), fallback.String(FC_FAMILY), false};
}

}  // namespace backend
}  // namespace eng
