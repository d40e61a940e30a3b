// SPDX-License-Identifier: MIT
#pragma once
// Timed routines: C++20 coroutines that wait game-time seconds, one frame, or the end of the frame.
//
//   eng::Routine WaitTimeX() {
//     co_await eng::WaitForSeconds{1.5f};
//     canvas->SetActive(true);
//   }
//   ... StartRoutine(WaitTimeX());
//
// A routine runs at once up to its first wait. The engine resumes it after the frame steps of the frame
// in which its wait is over; it ends with its object and with its scene.
#include <exception>
#include <utility>

#include "engine/std_compat.h"

namespace eng {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest request;
    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  /// Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_ = nullptr;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().request = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time (scaled: at time scale 0 it never ends).
struct WaitForSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const noexcept { return {{WaitKind::Seconds, seconds}}; }
};
/// Waits until the next frame's routine pass.
struct WaitForNextFrame {
  detail::WaitAwaiter operator co_await() const noexcept { return {{WaitKind::NextFrame, 0}}; }
};
/// Waits until the end of the current frame (after rendering).
struct WaitForEndOfFrame {
  detail::WaitAwaiter operator co_await() const noexcept { return {{WaitKind::EndOfFrame, 0}}; }
};

}  // namespace eng
