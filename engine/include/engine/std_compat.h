// SPDX-License-Identifier: MIT
#pragma once
// Parts of the C++20 library that emscripten's libc++ (version 13) lacks, taken from the standard
// library where it has them: the coroutine types routines are made of (its <experimental/coroutine>
// has them, and clang 14 accepts those for C++20 coroutines) and bit_cast.
#include <cstring>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace eng {

/// std::bit_cast: the bits of `from` as a `To` of the same size.
template <class To, class From>
To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
#endif
}

}  // namespace eng
