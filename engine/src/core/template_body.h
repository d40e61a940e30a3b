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
};

/// Parses a JSON file below data/assets; false and *error ("missing <what> ..." or "malformed JSON").
bool ReadAssetJson(const AssetCache& assets, const std::string& relative, const char* what, nlohmann::json* out,
                   std::string* error);

}  // namespace eng
