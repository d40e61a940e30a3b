// SPDX-License-Identifier: MIT
#include "engine/handler_binding.h"

#include <string>
#include <string_view>

#include "engine/object.h"
#include "engine/registry.h"

#include "field_value_access.h"

namespace eng {

// Loads a binding from JSON to a handler on a component, and later calls it. Load resolves the
// object path, splits the handler name, finds the type in the registry and checks that the object
// has that component and the type that handler. Invoke then repeats only the object and component
// lookups, since the binding stores a reference and type data, not a component pointer.
bool FieldCodec<HandlerBinding>::Load(HandlerBinding& out, const FieldValue& value, LoadContext& ctx) {
  const nlohmann::json& j = FieldValueAccess::Json(value);
  if (!j.is_object() || !j.contains("object") || !j.contains("handler") || !j["handler"].is_string())
    return ctx.Fail("a binding is {\"object\": \"path\", \"handler\": \"Type.Handler\"} with an optional \"arg\"");
  // Extra keys are errors, so a misspelt optional key such as "args" is reported instead of being
  // silently ignored.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "object" && it.key() != "handler" && it.key() != "arg")
      return ctx.Fail("unknown binding key '" + it.key() + "'");
  if (!j["object"].is_string()) return ctx.Fail("a binding's \"object\" is the path of the object to call");
  Object* target = ctx.ResolveObject(j["object"].get<std::string>());
  if (!target) return ctx.Fail("binding target '" + j["object"].get<std::string>() + "' points at no object");
  std::string qualified = j["handler"].get<std::string>();
  std::string_view typeName, handlerName;
  if (!SplitQualifiedHandler(qualified, &typeName, &handlerName))
    return ctx.Fail("handler '" + qualified + "' must be written as Type.Handler");
  const TypeInfo* type = Registry::Get().Find(typeName);
  if (!type) return ctx.Fail("unknown component type '" + std::string(typeName) + "' in handler '" + qualified + "'");
  if (!type->findOn(*target)) return ctx.Fail("object '" + target->path() + "' has no " + type->name + " component");
  const HandlerInfo* h = type->FindHandler(handlerName);
  if (!h) {
    std::string names;
    for (auto& hi : type->handlers) names += (names.empty() ? "" : ", ") + hi.name;
    return ctx.Fail("unknown handler '" + qualified + "' (" + type->name + " has: " + (names.empty() ? "none" : names) + ")");
  }
  bool hasArg = j.contains("arg");
  int32_t arg = 0;
  if (hasArg && !j["arg"].is_number_integer()) return ctx.Fail("a binding's \"arg\" must be a whole number");
  // The kind was settled above, so a failure here is one of range, already reported by LoadInt32.
  if (hasArg && !detail::LoadInt32(arg, FieldValueAccess::Wrap(j["arg"]), ctx)) return false;
  // Presence counts, not value: "arg": 0 is still refused for a handler that takes none.
  if (h->takesInt != hasArg)
    return ctx.Fail(qualified + (h->takesInt ? " takes an integer: add \"arg\"" : " takes no argument: remove \"arg\""));
  // Assigned only after every check has passed, so a failed load leaves `out` unchanged.
  out.target = ObjectRef(target);
  out.type = type;
  out.handler = h;
  out.arg = arg;
  return true;
}

// Returns false without calling anything if the binding is unset, or if the object or its
// component can't be found now.
bool HandlerBinding::Invoke() const {
  Object* o = target.get();
  if (!o || !type || !handler) return false;
  Component* c = type->findOn(*o);
  if (!c) return false;
  handler->call(*c, arg);
  return true;
}

}  // namespace eng
