// SPDX-License-Identifier: MIT
#pragma once
// One field of a trace event, written as {"key", value}: a text, a number, true or false, null, a list
// of texts or of whole numbers, or a record of fields.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

struct TraceField {
  enum class Kind { Null, Bool, Int, Uint, Float, Text, Texts, Wholes, Record };

  TraceField(std::string_view k, std::nullptr_t) : key(k) {}
  TraceField(std::string_view k, bool v) : key(k), kind(Kind::Bool), flag(v) {}
  TraceField(std::string_view k, const char* v) : key(k), kind(Kind::Text), text(v) {}
  TraceField(std::string_view k, std::string_view v) : key(k), kind(Kind::Text), text(v) {}
  TraceField(std::string_view k, const std::string& v) : key(k), kind(Kind::Text), text(v) {}
  TraceField(std::string_view k, std::vector<std::string> v) : key(k), kind(Kind::Texts), texts(std::move(v)) {}
  TraceField(std::string_view k, std::vector<int64_t> v) : key(k), kind(Kind::Wholes), wholes(std::move(v)) {}
  TraceField(std::string_view k, std::vector<TraceField> v) : key(k), kind(Kind::Record), members(std::move(v)) {}
  template <class N>
    requires std::is_integral_v<N> && (!std::is_same_v<N, bool>)
  TraceField(std::string_view k, N v) : key(k) {
    if constexpr (std::is_signed_v<N>) {
      kind = Kind::Int;
      integer = v;
    } else {
      kind = Kind::Uint;
      unsignedInteger = v;
    }
  }
  template <class N>
    requires std::is_floating_point_v<N>
  TraceField(std::string_view k, N v) : key(k), kind(Kind::Float), number(static_cast<double>(v)) {}
  /// Null when empty.
  template <class T>
  TraceField(std::string_view k, const std::optional<T>& v) : TraceField(v ? TraceField(k, *v) : TraceField(k, nullptr)) {}

  std::string key;
  Kind kind = Kind::Null;
  bool flag = false;
  int64_t integer = 0;
  uint64_t unsignedInteger = 0;
  double number = 0;
  std::string text;
  std::vector<std::string> texts;
  std::vector<int64_t> wholes;
  std::vector<TraceField> members;
};

}  // namespace eng
