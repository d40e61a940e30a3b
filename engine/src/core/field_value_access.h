// SPDX-License-Identifier: MIT
#pragma once
// The engine's side of FieldValue: wraps a value of a parsed scene or template file for the codecs.
#include <nlohmann/json.hpp>

#include "engine/field_codec.h"

namespace eng {

struct FieldValueAccess {
  static FieldValue Wrap(const nlohmann::json& json) { return FieldValue(&json); }
  static const nlohmann::json& Json(const FieldValue& value) { return *static_cast<const nlohmann::json*>(value.json_); }
};

}  // namespace eng
