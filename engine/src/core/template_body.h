// SPDX-License-Identifier: MIT
#pragma once
// What a template holds inside the engine: its parsed file, and reading the engine's other JSON asset
// files (animator controllers, clips).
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

}  // namespace eng
