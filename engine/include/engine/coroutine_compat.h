// SPDX-License-Identifier: MIT
#pragma once
// The coroutine types routines are made of. libc++ before 14 (emscripten's) has no <coroutine>; its
// <experimental/coroutine> has the same types, which clang 14 also accepts for C++20 coroutines.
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
