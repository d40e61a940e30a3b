// SPDX-License-Identifier: MIT
#include "engine/field_codec.h"

#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/registry.h"

#include "field_value_access.h"

namespace eng {

namespace {
// Turns parsed JSON values into typed fields, with rejections reported through LoadContext::Fail.
// FieldValue is a thin view of a JSON node, and this accessor is how its queries reach that node,
// so the parsed document has to outlive the view. The detail loaders check kind and range before
// they store a number. The clip, sprite and template codecs take a string or null and ask the
// context's assets for the named item. ObjectRef keeps an engine and a handle, and looks the
// object up on use.
const nlohmann::json& Json(const FieldValue& v) { return FieldValueAccess::Json(v); }
}  // namespace

bool FieldValue::isNull() const { return Json(*this).is_null(); }
bool FieldValue::isBool() const { return Json(*this).is_boolean(); }
bool FieldValue::isNumber() const { return Json(*this).is_number(); }
// Goes by how the number was parsed, not by its value: 2 passes, while 2.0 is stored as floating
// point and does not.
bool FieldValue::isWholeNumber() const { return Json(*this).is_number_integer(); }
bool FieldValue::isString() const { return Json(*this).is_string(); }
bool FieldValue::isArray() const { return Json(*this).is_array(); }
bool FieldValue::isObject() const { return Json(*this).is_object(); }
bool FieldValue::boolValue() const { return isBool() && Json(*this).get<bool>(); }
std::string FieldValue::stringValue() const { return isString() ? Json(*this).get<std::string>() : std::string(); }
double FieldValue::numberValue() const { return isNumber() ? Json(*this).get<double>() : 0.0; }

// `*out` is written only on success; 2.0 and 9223372036854775808 both leave it as it was.
bool FieldValue::wholeValue(int64_t* out) const {
  const nlohmann::json& j = Json(*this);
  if (!j.is_number_integer()) return false;
  // Above INT64_MAX the value is stored unsigned; read as signed it would wrap.
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
  *out = j.get<int64_t>();
  return true;
}

size_t FieldValue::size() const {
  const nlohmann::json& j = Json(*this);
  return j.is_array() || j.is_object() ? j.size() : 0;
}

// Precondition: the value is an array and `i` is below size().
FieldValue FieldValue::operator[](size_t i) const { return FieldValueAccess::Wrap(Json(*this)[i]); }

bool FieldValue::Has(std::string_view key) const {
  const nlohmann::json& j = Json(*this);
  return j.is_object() && j.contains(key);
}

// Call only once Has(key) is true: the result of find is dereferenced directly, and a missing key
// yields the end iterator.
FieldValue FieldValue::Member(std::string_view key) const { return FieldValueAccess::Wrap(*Json(*this).find(key)); }

bool FieldValue::EachMember(const std::function<bool(const std::string&, const FieldValue&)>& visit) const {
  const nlohmann::json& j = Json(*this);
  // A non-object counts as having no members, so false can only mean that `visit` stopped the
  // walk.
  if (!j.is_object()) return true;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!visit(it.key(), FieldValueAccess::Wrap(it.value()))) return false;
  return true;
}

const char* FieldValue::kind() const {
  switch (Json(*this).type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    // Signed, unsigned and floating-point numbers have separate type tags and all land here, so 3,
    // -3 and 0.5 read the same in a message.
    default: return "a number";
  }
}

namespace detail {

bool LoadNumber(float& out, const FieldValue& j, LoadContext& ctx) {
  if (!j.isNumber()) return ctx.Fail(std::string("expected a number, found ") + j.kind());
  double v = j.numberValue();
  // Checked before narrowing, because converting an out-of-range double to float is undefined;
  // 1e39 stops here. The negated form also rejects NaN, for which the comparison is false.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return ctx.Fail("number out of range");
  out = static_cast<float>(v);
  return true;
}

bool LoadInt32(int32_t& out, const FieldValue& j, LoadContext& ctx) {
  if (!j.isWholeNumber()) return ctx.Fail(std::string("expected a whole number, found ") + j.kind());
  int64_t v = 0;
  // 3000000000 gets through wholeValue but exceeds INT32_MAX, so it is refused here, before the
  // cast could change it.
  if (!j.wholeValue(&v) || v < INT32_MIN || v > INT32_MAX)
    return ctx.Fail("whole number out of the range -2147483648 to 2147483647");
  out = static_cast<int32_t>(v);
  return true;
}

// `out` needs room for maxCount floats. Entries past j.size() are not written and keep the
// caller's values; when an element is bad, those before it have already been stored.
bool LoadFloats(float* out, int minCount, int maxCount, const FieldValue& j, LoadContext& ctx, const char* what) {
  if (!j.isArray() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount)
    return ctx.Fail(std::string("expected ") + what + ", found " + j.kind());
  for (size_t i = 0; i < j.size(); ++i) {
    // Tested ahead of LoadNumber so that the message names the whole field; what LoadNumber can
    // still refuse is the range.
    if (!j[i].isNumber()) return ctx.Fail(std::string("expected ") + what + " of numbers");
    if (!LoadNumber(out[i], j[i], ctx)) return false;
  }
  return true;
}

Object* LoadObjectRef(const FieldValue& j, LoadContext& ctx) {
  // Has must come before Member, which needs the key to exist. Null is not an object and fails
  // here too, so a caller that permits null has to handle it first.
  if (!j.isObject() || !j.Has("ref") || !j.Member("ref").isString()) {
    ctx.Fail(std::string("expected {\"ref\": \"path/of/object\"} or null, found ") + j.kind());
    return nullptr;
  }
  std::string path = j.Member("ref").stringValue();
  Object* o = ctx.ResolveObject(path);
  if (!o) ctx.Fail("reference to '" + path + "' points at no object (paths are names from the root joined by \"/\")");
  return o;
}

}  // namespace detail

bool FieldCodec<ClipPtr>::Load(ClipPtr& out, const FieldValue& value, LoadContext& ctx) {
  const nlohmann::json& j = Json(value);
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected an audio file below data/assets, e.g. \"audio/sfx/pop.wav\"");
  std::string error;
  // A null result means failure, and the text left in `error` becomes the message; `out` is then
  // null, not its earlier value.
  out = ctx.assets().LoadClip(j.get<std::string>(), &error);
  return out ? true : ctx.Fail(error);
}

bool FieldCodec<SpritePtr>::Load(SpritePtr& out, const FieldValue& value, LoadContext& ctx) {
  const nlohmann::json& j = Json(value);
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a picture file below data/assets, e.g. \"sprites/ui/hand.svg\"");
  std::string error;
  out = ctx.assets().LoadSprite(j.get<std::string>(), &error);
  return out ? true : ctx.Fail(error);
}

bool FieldCodec<TemplatePtr>::Load(TemplatePtr& out, const FieldValue& value, LoadContext& ctx) {
  const nlohmann::json& j = Json(value);
  if (j.is_null()) {
    out = nullptr;
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected a template name (a file of data/templates without .json)");
  std::string error;
  out = ctx.assets().LoadTemplate(j.get<std::string>(), &error);
  if (!out) return ctx.Fail(error);
  // `out` already holds the template if validation fails, so callers must go by the return value,
  // not the pointer.
  return ctx.ValidateTemplate(*out);
}

ObjectRef::ObjectRef(Object* object)
    : engine_(object ? &object->engine() : nullptr), handle_(object ? object->handle() : ObjectHandle{}) {}

Object* ObjectRef::get() const { return engine_ ? engine_->Resolve(handle_) : nullptr; }

}  // namespace eng
