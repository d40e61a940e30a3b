// SPDX-License-Identifier: MIT
#pragma once
// How scene-file values become field values. Every field type a component declares has a codec.
//
//   bool, int, float, string      JSON true/false, numbers, strings
//   Vec2, Vec3, Color             [x, y], [x, y, z], [r, g, b, a] (a optional)
//   ObjectRef, Ref<T>             {"ref": "path/from/root"} (in a template: from the template's root;
//                                 "" is the root itself), or null
//   ClipPtr, SpritePtr            "audio/songs/song00.ogg", "sprites/stage/heart.svg" below data/assets
//   TemplatePtr                   "balloon_red" for data/templates/balloon_red.json
//   std::vector<V>                a JSON array of V
//   records                       a JSON object of the record's own fields (types with a static
//                                 Describe(RecordBuilder<V>&))
//   enums                         strings, through a codec specialisation next to the enum
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets.h"
#include "engine/math.h"
#include "engine/refs.h"

namespace eng {

class Object;
class Component;

/// One value of a scene or template file as a codec reads it. It points into the parsed file, which
/// outlives the load; the JSON library stays inside the engine.
class FieldValue {
 public:
  bool isNull() const;
  bool isBool() const;
  /// Any number; isWholeNumber for those written without a fraction or exponent.
  bool isNumber() const;
  bool isWholeNumber() const;
  bool isString() const;
  bool isArray() const;
  bool isObject() const;
  /// The value of a boolean, a string or a number (0 for anything else, see the is... tests).
  bool boolValue() const;
  std::string stringValue() const;
  double numberValue() const;
  /// A whole number that fits, else false.
  bool wholeValue(int64_t* out) const;
  /// Elements of an array, or members of an object.
  size_t size() const;
  /// Element `i` of an array (i < size()).
  FieldValue operator[](size_t i) const;
  bool Has(std::string_view key) const;
  /// Member `key` of an object (Has(key)).
  FieldValue Member(std::string_view key) const;
  /// Calls `visit` with each member of an object in turn, until it returns false; false then.
  bool EachMember(const std::function<bool(const std::string& key, const FieldValue& value)>& visit) const;
  /// "null", "a boolean", "a string", "an array", "an object" or "a number", for messages.
  const char* kind() const;

 private:
  friend struct FieldValueAccess;  // the engine's side, which wraps parsed files
  explicit FieldValue(const void* json) : json_(json) {}
  const void* json_;
};

/// What a codec needs while a scene or template is built: where references point, assets, errors.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual Object* ResolveObject(std::string_view path) = 0;
  virtual AssetCache& assets() = 0;
  /// Checks that a template builds (types, fields, references), once per template.
  virtual bool ValidateTemplate(const Template& tmpl) = 0;
  /// Records the first error of the load (with the place being loaded) and returns false.
  virtual bool Fail(std::string_view problem) = 0;
  /// Field path segments ("songsList", "[3]") for messages.
  std::vector<std::string> fieldPath;
};

template <class V, class Enable = void>
struct FieldCodec;

namespace detail {
bool LoadNumber(float& out, const FieldValue& j, LoadContext& ctx);
bool LoadInt32(int32_t& out, const FieldValue& j, LoadContext& ctx);
bool LoadFloats(float* out, int minCount, int maxCount, const FieldValue& j, LoadContext& ctx, const char* what);
Object* LoadObjectRef(const FieldValue& j, LoadContext& ctx);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Load(bool& out, const FieldValue& j, LoadContext& ctx) {
    if (!j.isBool()) return ctx.Fail(std::string("expected true or false, found ") + j.kind());
    out = j.boolValue();
    return true;
  }
};

template <>
struct FieldCodec<int32_t> {
  static bool Load(int32_t& out, const FieldValue& j, LoadContext& ctx) { return detail::LoadInt32(out, j, ctx); }
};

template <>
struct FieldCodec<float> {
  static bool Load(float& out, const FieldValue& j, LoadContext& ctx) { return detail::LoadNumber(out, j, ctx); }
};

template <>
struct FieldCodec<std::string> {
  static bool Load(std::string& out, const FieldValue& j, LoadContext& ctx) {
    if (!j.isString()) return ctx.Fail(std::string("expected a string, found ") + j.kind());
    out = j.stringValue();
    return true;
  }
};

template <>
struct FieldCodec<Vec2> {
  static bool Load(Vec2& out, const FieldValue& j, LoadContext& ctx) {
    return detail::LoadFloats(&out.x, 2, 2, j, ctx, "[x, y]");
  }
};
template <>
struct FieldCodec<Vec3> {
  static bool Load(Vec3& out, const FieldValue& j, LoadContext& ctx) {
    out = {};
    return detail::LoadFloats(&out.x, 2, 3, j, ctx, "[x, y, z]");
  }
};
template <>
struct FieldCodec<Color> {
  static bool Load(Color& out, const FieldValue& j, LoadContext& ctx) {
    out = {};
    return detail::LoadFloats(&out.r, 3, 4, j, ctx, "[r, g, b, a]");
  }
};

template <>
struct FieldCodec<ObjectRef> {
  static bool Load(ObjectRef& out, const FieldValue& j, LoadContext& ctx) {
    if (j.isNull()) {
      out = ObjectRef();
      return true;
    }
    Object* o = detail::LoadObjectRef(j, ctx);
    if (!o) return false;
    out = ObjectRef(o);
    return true;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static bool Load(Ref<T>& out, const FieldValue& j, LoadContext& ctx) {
    if (j.isNull()) {
      out = Ref<T>();
      return true;
    }
    Object* o = detail::LoadObjectRef(j, ctx);
    if (!o) return false;
    T* c = o->template GetComponent<T>();
    if (!c) return ctx.Fail("object '" + o->path() + "' has no component of the field's type");
    out = Ref<T>(c);
    return true;
  }
};

template <>
struct FieldCodec<ClipPtr> {
  static bool Load(ClipPtr& out, const FieldValue& j, LoadContext& ctx);
};
template <>
struct FieldCodec<SpritePtr> {
  static bool Load(SpritePtr& out, const FieldValue& j, LoadContext& ctx);
};
template <>
struct FieldCodec<TemplatePtr> {
  static bool Load(TemplatePtr& out, const FieldValue& j, LoadContext& ctx);
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static bool Load(std::vector<V>& out, const FieldValue& j, LoadContext& ctx) {
    if (!j.isArray()) return ctx.Fail(std::string("expected an array, found ") + j.kind());
    std::vector<V> values(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.fieldPath.push_back("[" + std::to_string(i) + "]");
      bool ok = FieldCodec<V>::Load(values[i], j[i], ctx);
      ctx.fieldPath.pop_back();
      if (!ok) return false;
    }
    out = std::move(values);
    return true;
  }
};

/// Declares the fields of a record (a plain struct used inside component fields).
template <class R>
class RecordBuilder {
 public:
  template <class V>
  RecordBuilder& Field(const char* name, V R::*member) {
    fields_.push_back({name, [member](R& r, const FieldValue& j, LoadContext& ctx) {
                         return FieldCodec<V>::Load(r.*member, j, ctx);
                       }});
    return *this;
  }
  struct Entry {
    std::string name;
    std::function<bool(R&, const FieldValue&, LoadContext&)> load;
  };
  const std::vector<Entry>& fields() const { return fields_; }

 private:
  std::vector<Entry> fields_;
};

template <class R>
struct FieldCodec<R, std::void_t<decltype(R::Describe(std::declval<RecordBuilder<R>&>()))>> {
  static bool Load(R& out, const FieldValue& j, LoadContext& ctx) {
    if (!j.isObject()) return ctx.Fail(std::string("expected an object, found ") + j.kind());
    RecordBuilder<R> builder;
    R::Describe(builder);
    return j.EachMember([&](const std::string& key, const FieldValue& value) {
      bool known = false;
      for (auto& f : builder.fields()) {
        if (f.name != key) continue;
        known = true;
        ctx.fieldPath.push_back("." + f.name);
        bool ok = f.load(out, value, ctx);
        ctx.fieldPath.pop_back();
        if (!ok) return false;
      }
      return known || ctx.Fail("unknown record field '" + key + "'");
    });
  }
};

}  // namespace eng
