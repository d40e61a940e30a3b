// SPDX-License-Identifier: MIT
#pragma once
// A button event or an animation event bound, in a scene file, to a public handler of a component by
// name: {"object": "path", "handler": "Type.Handler", "arg": 3}.
#include "engine/field_codec.h"
#include "engine/refs.h"

namespace eng {

struct TypeInfo;
struct HandlerInfo;

/// A button event or animation event bound to a public handler by name.
struct HandlerBinding {
  ObjectRef target;
  const TypeInfo* type = nullptr;
  const HandlerInfo* handler = nullptr;
  int arg = 0;
  /// Calls the handler on the target's component; false when the target is gone.
  bool Invoke() const;
};

/// {"object": "path", "handler": "Type.Handler", "arg": 3}; "arg" only for handlers taking an integer.
template <>
struct FieldCodec<HandlerBinding> {
  static bool Load(HandlerBinding& out, const FieldValue& j, LoadContext& ctx);
};

}  // namespace eng
