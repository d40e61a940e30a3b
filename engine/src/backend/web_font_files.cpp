// SPDX-License-Identifier: MIT
// Font files in the browser: there is no fontconfig, only the font folder the page carries in its
// data; a family is found by its file name (Andika-Bold.ttf for Andika at bold weight).
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/font_files.h"
#include "engine/backend.h"

namespace eng {

namespace {

std::vector<std::string>& Folders() {
  static std::vector<std::string> folders;
  return folders;
}

// fontconfig's weights, as the painter asks for them, by the names font files carry.
const char* WeightName(int weight) {
  if (weight >= 200) return "Bold";
  if (weight >= 180) return "SemiBold";
  if (weight >= 100) return "Medium";
  return "Regular";
}

}  // namespace

bool AddAppFontFolder(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  Folders().push_back(folder);
  return true;
}

namespace backend {

std::optional<FontFile> FindFontFile(const FontRequest& request) {
  const std::string family = request.family;
  const std::string weighted = family + "-" + WeightName(request.weight) + ".";
  std::optional<FontFile> any;
  for (const std::string& folder : Folders()) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      const std::string name = path.filename().string();
      if (strncasecmp(name.c_str(), family.c_str(), family.size()) != 0) continue;
      if (!name.ends_with(".ttf") && !name.ends_with(".otf")) continue;
      if (strncasecmp(name.c_str(), weighted.c_str(), weighted.size()) == 0) return FontFile{path.string(), family, true};
      if (!any) any = FontFile{path.string(), family, true};
    }
  }
  return any;
}

}  // namespace backend
}  // namespace eng
