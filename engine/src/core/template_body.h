// SPDX-License-Identifier: MIT
#pragma once
// What a template holds inside the engine: its parsed file, and reading the engine's other JSON asset
// files (animator controllers, clips).
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets.h"

namespace eng {

struct Template::Body {
  nlohmann::json root;
  // Built once without a fault, on its own (not inside a template being checked, which it may hold):
  // it builds the same each time it is named, so it is not built again.
  bool built = false;
};

/// Parses a JSON file below data/assets; false and *error ("missing <what> ..." or "malformed JSON").
bool ReadAssetJson(const AssetCache& assets, const std::string& relative, const char* what, nlohmann::json* out,
                   std::string* error);

/// The asset of the file at `path` made by `make` (nullptr when it fails), or the one made before while
/// anyone still holds it: copies (a balloon of each colour) name the same controller and clips many times.
template <class T, class Make>
std::shared_ptr<const T> SharedWhileHeld(const std::string& path, Make&& make) {
  static std::map<std::string, std::weak_ptr<const T>> inUse;  // one per kind of asset
  if (auto it = inUse.find(path); it != inUse.end())
    if (auto shared = it->second.lock()) return shared;
  std::shared_ptr<const T> made = make();
  if (made) inUse[path] = made;
  return made;
}

}  // namespace eng
