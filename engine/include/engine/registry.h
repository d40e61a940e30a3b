// SPDX-License-Identifier: MIT
#pragma once
// The type registry: every component type declares its scene fields and public handlers once, next to
// its class, in a static Describe(TypeBuilder<T>&). The scene loader, calls by name, button bindings and
// animation events all read the same registry.
//
//   class RecordVoice : public eng::Behaviour {
//    public:
//     static void Describe(eng::TypeBuilder<RecordVoice>& t) {
//       t.Field("panel", &RecordVoice::panel);
//       t.Handler("StartGame", &RecordVoice::StartGame);
//     }
//   };
//   ENG_REGISTER_COMPONENT(RecordVoice)   // in the .cpp
#include <functional>
#include <map>
#include <typeindex>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/field_codec.h"

namespace eng {

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const FieldValue&, LoadContext&)> load;
};

struct HandlerInfo {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, int)> call;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<Component*(const Object&)> findOn;  ///< this type's component on an object, or nullptr
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  const FieldInfo* FindField(std::string_view field) const;
  const HandlerInfo* FindHandler(std::string_view handler) const;
  // Out of line, so that a behaviour's file does not compile the lists' growth for its own type.
  void AddField(const char* name, std::function<bool(Component&, const FieldValue&, LoadContext&)> load);
  void AddHandler(const char* name, bool takesInt, std::function<void(Component&, int)> call);
};

template <class V>
std::string RangeText(V v) {
  std::string s = std::to_string(v);
  if constexpr (std::is_floating_point_v<V>) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  /// A scene field: filled from the component's entry of the same name in a scene or template file.
  template <class V, class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& Field(const char* name, V B::*member) {
    info_.AddField(name, [member](Component& c, const FieldValue& j, LoadContext& ctx) {
      return FieldCodec<V>::Load(static_cast<T&>(c).*member, j, ctx);
    });
    return *this;
  }
  /// A numeric scene field that must lie in [lo, hi]; a value outside fails the load with the range.
  template <class V, class B>
    requires std::is_base_of_v<B, T> && std::is_arithmetic_v<V>
  TypeBuilder& Field(const char* name, V B::*member, V lo, V hi) {
    info_.AddField(name, [member, lo, hi](Component& c, const FieldValue& j, LoadContext& ctx) {
      V& v = static_cast<T&>(c).*member;
      if (!FieldCodec<V>::Load(v, j, ctx)) return false;
      if (v >= lo && v <= hi) return true;
      return ctx.Fail("must be from " + RangeText(lo) + " to " + RangeText(hi));
    });
    return *this;
  }
  /// A text scene field of at most `maxBytes` bytes.
  template <class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& Field(const char* name, std::string B::*member, size_t maxBytes) {
    info_.AddField(name, [member, maxBytes](Component& c, const FieldValue& j, LoadContext& ctx) {
      std::string& v = static_cast<T&>(c).*member;
      if (!FieldCodec<std::string>::Load(v, j, ctx)) return false;
      if (v.size() <= maxBytes) return true;
      return ctx.Fail("text longer than " + std::to_string(maxBytes) + " bytes");
    });
    return *this;
  }
  /// A public handler without arguments (buttons, animation events, delayed calls).
  TypeBuilder& Handler(const char* name, void (T::*fn)()) {
    info_.AddHandler(name, false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); });
    return *this;
  }
  /// A public handler taking one integer argument.
  TypeBuilder& Handler(const char* name, void (T::*fn)(int)) {
    info_.AddHandler(name, true, [fn](Component& c, int arg) { (static_cast<T&>(c).*fn)(arg); });
    return *this;
  }

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  static Registry& Get();
  const TypeInfo* Find(std::string_view name) const;
  /// The registered type of a component instance.
  template <class T>
  const TypeInfo* Register(const char* name) {
    TypeBuilder<T> builder(Begin(name, &Make<T>, &FindOn<T>));
    T::Describe(builder);
    return Finish(typeid(T));
  }
  std::vector<std::string> Names() const;
  /// The registered type of a component instance (by its dynamic type), or nullptr.
  const TypeInfo* TypeOf(const Component& c) const;

 private:
  template <class T>
  static std::unique_ptr<Component> Make() {
    return MakeComponent<T>();
  }
  template <class T>
  static Component* FindOn(const Object& o) {
    return o.GetComponent<T>();
  }
  // The type being described: Begin makes it, Finish adds it (or keeps the one already of its name).
  // Out of line, so that a behaviour's file compiles only what depends on its own type.
  TypeInfo& Begin(const char* name, std::unique_ptr<Component> (*make)(), Component* (*findOn)(const Object&));
  const TypeInfo* Finish(std::type_index type);
  std::unique_ptr<TypeInfo> described_;
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::type_index, const TypeInfo*> byType_;
};

/// Splits "Type.Handler"; false when the text has no dot.
bool SplitQualifiedHandler(std::string_view qualified, std::string_view* type, std::string_view* handler);

}  // namespace eng

#define ENG_REGISTER_COMPONENT(T) \
  static const ::eng::TypeInfo* const eng_registered_##T = ::eng::Registry::Get().Register<T>(#T);
