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
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/math.h"
#include "engine/refs.h"

namespace eng {

class Object;
class Component;
struct TypeInfo;
struct HandlerInfo;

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
bool LoadNumber(float& out, const nlohmann::json& j, LoadContext& ctx);
bool LoadInt32(int32_t& out, const nlohmann::json& j, LoadContext& ctx);
bool LoadFloats(float* out, int minCount, int maxCount, const nlohmann::json& j, LoadContext& ctx,
                const char* what);
Object* LoadObjectRef(const nlohmann::json& j, LoadContext& ctx);
const char* JsonKind(const nlohmann::json& j);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Load(bool& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail(std::string("expected true or false, found ") + detail::JsonKind(j));
    out = j.get<bool>();
    return true;
  }
};

template <>
struct FieldCodec<int32_t> {
  static bool Load(int32_t& out, const nlohmann::json& j, LoadContext& ctx) { return detail::LoadInt32(out, j, ctx); }
};

template <>
struct FieldCodec<float> {
  static bool Load(float& out, const nlohmann::json& j, LoadContext& ctx) { return detail::LoadNumber(out, j, ctx); }
};

template <>
struct FieldCodec<std::string> {
  static bool Load(std::string& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail(std::string("expected a string, found ") + detail::JsonKind(j));
    out = j.get<std::string>();
    return true;
  }
};

template <>
struct FieldCodec<Vec2> {
  static bool Load(Vec2& out, const nlohmann::json& j, LoadContext& ctx) {
    return detail::LoadFloats(&out.x, 2, 2, j, ctx, "[x, y]");
  }
};
template <>
struct FieldCodec<Vec3> {
  static bool Load(Vec3& out, const nlohmann::json& j, LoadContext& ctx) {
    out = {};
    return detail::LoadFloats(&out.x, 2, 3, j, ctx, "[x, y, z]");
  }
};
template <>
struct FieldCodec<Color> {
  static bool Load(Color& out, const nlohmann::json& j, LoadContext& ctx) {
    out = {};
    return detail::LoadFloats(&out.r, 3, 4, j, ctx, "[r, g, b, a]");
  }
};

template <>
struct FieldCodec<ObjectRef> {
  static bool Load(ObjectRef& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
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
  static bool Load(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_null()) {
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
  static bool Load(ClipPtr& out, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<SpritePtr> {
  static bool Load(SpritePtr& out, const nlohmann::json& j, LoadContext& ctx);
};
template <>
struct FieldCodec<TemplatePtr> {
  static bool Load(TemplatePtr& out, const nlohmann::json& j, LoadContext& ctx);
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static bool Load(std::vector<V>& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail(std::string("expected an array, found ") + detail::JsonKind(j));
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
    fields_.push_back({name, [member](R& r, const nlohmann::json& j, LoadContext& ctx) {
                         return FieldCodec<V>::Load(r.*member, j, ctx);
                       }});
    return *this;
  }
  struct Entry {
    std::string name;
    std::function<bool(R&, const nlohmann::json&, LoadContext&)> load;
  };
  const std::vector<Entry>& fields() const { return fields_; }

 private:
  std::vector<Entry> fields_;
};

template <class R>
struct FieldCodec<R, std::void_t<decltype(R::Describe(std::declval<RecordBuilder<R>&>()))>> {
  static bool Load(R& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(std::string("expected an object, found ") + detail::JsonKind(j));
    RecordBuilder<R> builder;
    R::Describe(builder);
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (auto& f : builder.fields()) {
        if (f.name != it.key()) continue;
        known = true;
        ctx.fieldPath.push_back("." + f.name);
        bool ok = f.load(out, it.value(), ctx);
        ctx.fieldPath.pop_back();
        if (!ok) return false;
      }
      if (!known) return ctx.Fail("unknown record field '" + it.key() + "'");
    }
    return true;
  }
};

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
  static bool Load(HandlerBinding& out, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
