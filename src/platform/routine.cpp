/*
 * Runs coroutines as tasks. Start takes over a routine's frame and resumes it; a wait reached
 * through co_await is stored in the task with the coroutine to continue, and the three phase
 * methods test those waits and resume the ones that are due. Stopping or finishing only sets a
 * flag: Reap destroys the task's frame, and not while it is running, so a routine can stop itself.
 */
#include "platform/routine.h"

#include <algorithm>
#include <exception>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/routine_scheduler.h"
#include "platform/time.h"

namespace pf {

// --- the coroutine type ---

coro::coroutine_handle<> Routine::promise_type::Final::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A child hands control straight back to its waiting parent; a routine without one has ended the
  // whole task.
  if (p.continuation) return p.continuation;
  if (p.task) p.task->done = true;
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type; nothing escapes, so Resume still gets to clear running.
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("a routine ended with an exception: ") + e.what());
  } catch (...) {
    LogError("a routine ended with an unknown exception");
  }
  if (task) task->done = true;
}

WaitState Routine::promise_type::MakeTimed(WaitKind kind, float seconds) {
  WaitState w{kind};
  // The deadline is absolute and taken at the co_await: at game time 12.0, a wait of 0.5 gives
  // 12.5.
  w.until = (kind == WaitKind::GameTime ? GameTime() : RealTimeSinceStart()) + seconds;
  return w;
}

void Routine::promise_type::Suspender::await_suspend(coro::coroutine_handle<promise_type> h) {
  wait.frame = FrameCount();
  wait.fixedStep = FixedStepCount();
  if (!promise->task) return;  // not started through a scheduler: never resumes
  promise->task->wait = std::move(wait);
  // The next Resume continues h directly, so a parent stays suspended while its child waits.
  promise->task->leaf = h;
}

coro::coroutine_handle<> Routine::promise_type::ChildAwaiterSuspend(
    Routine& child, RoutineTask* task, coro::coroutine_handle<promise_type> parent) {
  auto ch = child.handle_;
  ch.promise().task = task;
  ch.promise().continuation = parent;
  return ch;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  // Without this check a self-move would destroy the frame and keep its dead handle.
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// --- the scheduler ---

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->root = routine.Release();
  task->root.promise().task = task.get();
  task->leaf = task->root;
  RoutineTask& t = *task;
  // Listed before the first resume, so the routine can already be found by id; t stays valid when
  // nested starts grow tasks_, since the task itself is on the heap.
  tasks_.push_back(std::move(task));
  RoutineHandle id = t.id;
  Resume(t);
  Reap();
  return id;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  if (task.stopped || task.done) return;
  task.wait = {};
  task.running = true;
  task.leaf.resume();
  task.running = false;
}

void RoutineScheduler::Reap() {
  for (std::size_t i = 0; i < tasks_.size();) {
    RoutineTask& t = *tasks_[i];
    // A running frame is on the call stack and must survive; a later Reap takes it.
    if ((t.done || t.stopped) && !t.running) {
      // Out of the list first, because destroying the frame runs destructors that may start or
      // stop routines.
      auto owned = std::move(tasks_[i]);
      tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
      owned->root.destroy();
    } else {
      ++i;
    }
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& t : tasks_)
    if (t->id == handle) t->stopped = true;
  Reap();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  bool any = false;
  for (auto& t : tasks_)
    if (t->owner == owner) any = t->stopped = true;
  if (any) Reap();
}

void RoutineScheduler::StopAll() {
  for (auto& t : tasks_) t->stopped = true;
  Reap();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [&](auto& t) { return t->id == handle && !t->stopped && !t->done; });
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
  // Snapshot by id: routines started or stopped while resuming change tasks_.
  std::vector<RoutineHandle> due;
  for (auto& t : tasks_)
    if (!t->stopped && !t->done && !t->running && ready(t->wait)) due.push_back(t->id);
  for (RoutineHandle id : due) {
    // Looked up again, since an earlier resume may have removed the task.
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](auto& t) { return t->id == id; });
    if (it != tasks_.end() && !(*it)->running) Resume(**it);
  }
  Reap();
}

void RoutineScheduler::ResumeFrameWaits() {
  const std::uint64_t frame = FrameCount();
  // Waits are given in float seconds; a microsecond of slack keeps 5 x 0.02 s == 0.1 s.
  const double game = GameTime(), real = RealTimeSinceStart();
  ResumeWhere([&](const WaitState& w) {
    // Suspended in frame 7, a routine is skipped until frame 8, even after WaitSeconds{0}.
    if (w.frame >= frame) return false;
    switch (w.kind) {
      case WaitKind::GameTime:
        return game >= w.until - 1e-6;
      case WaitKind::RealTime:
        return real >= w.until - 1e-6;
      case WaitKind::Frame:
        return true;
      case WaitKind::Until:
        // An empty condition counts as met, as calling it would throw.
        return !w.condition || w.condition();
      default:
        return false;
    }
  });
}

void RoutineScheduler::ResumeEndOfFrame() {
  const std::uint64_t frame = FrameCount();
  // The <= lets a wait begun this frame end in it; the snapshot in ResumeWhere still gives one
  // resume per call.
  ResumeWhere(
      [&](const WaitState& w) { return w.kind == WaitKind::EndOfFrame && w.frame <= frame; });
}

void RoutineScheduler::ResumeFixedStep() {
  const std::uint64_t step = FixedStepCount();
  // Strictly later: a wait begun at step 40 needs a count of 41.
  ResumeWhere(
      [&](const WaitState& w) { return w.kind == WaitKind::FixedStep && w.fixedStep < step; });
}

// --- free functions ---

RoutineHandle StartGlobalRoutine(Routine routine) {
  return Engine::Current().routines().Start(nullptr, std::move(routine));
}

void StopGlobalRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

bool IsRoutineRunning(RoutineHandle handle) {
  return Engine::Exists() && Engine::Current().routines().IsRunning(handle);
}

}  // namespace pf
