#pragma once
// Timed routines: C++20 coroutines that the world resumes on later frames. A routine is started
// by a behaviour (its host) and ends with it.
//
//   Routine Shoot() {
//     while (true) {
//       co_await WaitForSecondsRealtime(_cooldown);
//       Throw();
//     }
//   }
//   _shoot = StartRoutine(Shoot());

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/time.h"

namespace Engine {

struct RoutineHandle {
  uint64_t id = 0;
  bool IsNull() const { return id == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

enum class RoutineWait : uint8_t { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, While, Routine };

class Routine {
 public:
  struct promise_type {
    RoutineWait wait = RoutineWait::None;
    Ticks until{};
    int64_t suspendedFrame = 0;
    std::function<bool()> condition;
    RoutineHandle awaited;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    // Frames of up to FrameCacheBytes come back to a cache for the next routine of their size:
    // a routine started every time something happens allocates nothing once one has ended.
    static constexpr size_t FrameCacheBytes = 1024;
    static void* operator new(size_t size);
    static void operator delete(void* frame, size_t size) noexcept;
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (_handle) _handle.destroy();
  }
  std::coroutine_handle<promise_type> Release() { return std::exchange(_handle, {}); }
  // Holds a routine not yet started (or handed on).
  explicit operator bool() const noexcept { return static_cast<bool>(_handle); }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : _handle(h) {}
  std::coroutine_handle<promise_type> _handle;
};

namespace detail {
// Filled in by the world: the current frame and clocks, read when a routine suspends.
int64_t CurrentFrameForRoutines();
Ticks CurrentGameTicksForRoutines();
Ticks CurrentRealTicksForRoutines();

struct WaitAwaiter {
  RoutineWait kind;
  Ticks duration{};
  std::function<bool()> condition;
  RoutineHandle awaited;

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& p = h.promise();
    p.wait = kind;
    p.suspendedFrame = CurrentFrameForRoutines();
    if (kind == RoutineWait::GameTime) p.until = CurrentGameTicksForRoutines() + duration;
    if (kind == RoutineWait::RealTime) p.until = CurrentRealTicksForRoutines() + duration;
    p.condition = std::move(condition);
    p.awaited = awaited;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the first frame whose game time has passed the wait (paused while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {RoutineWait::GameTime, Ticks::FromSeconds(seconds > 0 ? seconds : 0), {}, {}};
}
// Resumes once that much real time has passed, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {RoutineWait::RealTime, Ticks::FromSeconds(seconds > 0 ? seconds : 0), {}, {}};
}
// Resumes in the routine step of the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, {}, {}, {}}; }
// Resumes at the end of this frame, after drawing.
inline detail::WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, {}, {}, {}}; }
// Resumes on the first later frame on which the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait::Until, {}, std::move(condition), {}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> condition) {
  return {RoutineWait::While, {}, std::move(condition), {}};
}
// Resumes once the other routine has ended (at once on the next frame if it already has).
inline detail::WaitAwaiter WaitForRoutine(RoutineHandle other) { return {RoutineWait::Routine, {}, {}, other}; }

}  // namespace Engine
