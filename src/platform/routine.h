#pragma once
// Timed routines: C++20 coroutines owned by a component (or by nobody) that
// wait in game time, real time, frames or fixed steps.
//
//   pf::Routine Blink(Thing* t) {
//     co_await pf::WaitSeconds{0.5f};     // game seconds: time scale 0 freezes it
//     co_await pf::NextFrame{};
//     co_await OtherRoutine();            // runs the other routine to its end
//   }
//   component->StartRoutine(Blink(this));
//
// Starting a routine runs it at once up to its first wait. Waits resume in the
// frame's routine phase, except EndOfFrame (after rendering) and NextFixedStep
// (after the next physics step). Routines only ever run on the main thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/coroutine.h"

namespace pf {

class Component;
struct RoutineTask;
template <class T>
class AsyncResult;

using RoutineHandle = std::uint64_t;  // 0 never names a routine

struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct WaitUntil {
  std::function<bool()> condition;
};

enum class WaitKind { None, GameTime, RealTime, Frame, EndOfFrame, FixedStep, Until };

// What a suspended routine waits for; filled in by the awaiters below.
struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // GameTime / RealTime: resume at or after this clock value
  // Set when the routine suspends. Frame-phase waits resume only in a later
  // frame, so a routine never runs twice in one frame's routine phase.
  std::uint64_t frame = 0;
  std::uint64_t fixedStep = 0;  // FixedStep: resume after a later fixed step
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    coro::coroutine_handle<> continuation;

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    auto await_transform(WaitSeconds w) {
      return Suspend(MakeTimed(WaitKind::GameTime, w.seconds));
    }
    auto await_transform(WaitRealSeconds w) {
      return Suspend(MakeTimed(WaitKind::RealTime, w.seconds));
    }
    auto await_transform(NextFrame) { return Suspend(WaitState{WaitKind::Frame}); }
    auto await_transform(EndOfFrame) { return Suspend(WaitState{WaitKind::EndOfFrame}); }
    auto await_transform(NextFixedStep) { return Suspend(WaitState{WaitKind::FixedStep}); }
    auto await_transform(WaitUntil w);
    auto await_transform(Routine&& child);
    template <class T>
    auto await_transform(const AsyncResult<T>& result);

   private:
    struct Suspender {
      promise_type* promise;
      WaitState wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(coro::coroutine_handle<promise_type> h);
      void await_resume() const noexcept {}
    };
    Suspender Suspend(WaitState wait) { return Suspender{this, std::move(wait)}; }
    static WaitState MakeTimed(WaitKind kind, float seconds);
    static coro::coroutine_handle<> ChildAwaiterSuspend(
        Routine& child, RoutineTask* task, coro::coroutine_handle<promise_type> parent);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame over (to the scheduler); the Routine is empty after.
  coro::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
  coro::coroutine_handle<promise_type> handle_;
};

inline auto Routine::promise_type::await_transform(WaitUntil w) {
  return Suspend(WaitState{WaitKind::Until, 0, 0, 0, std::move(w.condition)});
}

// co_await on another routine: the child runs at once, on the same task,
// and the parent goes on when the child ends.
inline auto Routine::promise_type::await_transform(Routine&& child) {
  struct ChildAwaiter {
    Routine child;
    RoutineTask* task;
    bool await_ready() const noexcept { return !child.valid(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> parent) {
      return ChildAwaiterSuspend(child, task, parent);
    }
    void await_resume() const noexcept {}
  };
  return ChildAwaiter{std::move(child), task};
}

// A value produced elsewhere (another thread, a callback) that a routine can
// wait for: co_await result; returns the value once Set has run.
template <class T>
class AsyncResult {
 public:
  AsyncResult() : state_(std::make_shared<State>()) {}

  // Any thread. Only the first Set counts.
  void Set(T value) const {
    std::lock_guard lock(state_->mutex);
    if (state_->ready) return;
    state_->value = std::move(value);
    state_->ready = true;
  }
  bool ready() const { return state_->ready; }
  // Main thread, once ready.
  const T& value() const { return *state_->value; }

 private:
  friend struct Routine::promise_type;
  struct State {
    std::mutex mutex;
    std::atomic<bool> ready = false;
    std::optional<T> value;
  };
  std::shared_ptr<State> state_;
};

// co_await on an AsyncResult: resumes in the first frame after it is ready
// (at once when it already is) and gives the value.
template <class T>
auto Routine::promise_type::await_transform(const AsyncResult<T>& result) {
  struct AsyncAwaiter {
    Suspender suspender;
    AsyncResult<T> result;
    bool await_ready() const noexcept { return result.ready(); }
    void await_suspend(coro::coroutine_handle<promise_type> h) { suspender.await_suspend(h); }
    T await_resume() const { return result.value(); }
  };
  auto state = result.state_;
  return AsyncAwaiter{
      Suspend(WaitState{WaitKind::Until, 0, 0, 0, [state] { return state->ready.load(); }}),
      result};
}

// Starts a routine that no component owns; it runs until it ends or is stopped.
RoutineHandle StartGlobalRoutine(Routine routine);
void StopGlobalRoutine(RoutineHandle handle);
// True while the routine has not ended and has not been stopped.
bool IsRoutineRunning(RoutineHandle handle);

}  // namespace pf
