#pragma once
// Engine-internal: keeps the suspended routines and resumes them in the
// frame's phases. Game code uses routine.h.
#include <memory>
#include <vector>

#include "platform/routine.h"

namespace pf {

struct RoutineTask {
  RoutineHandle id = 0;
  Component* owner = nullptr;
  coro::coroutine_handle<Routine::promise_type> root;
  coro::coroutine_handle<> leaf;  // the innermost routine, which holds the wait
  WaitState wait;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t count() const { return tasks_.size(); }

  // Game-time, real-time, next-frame and condition waits.
  void ResumeFrameWaits();
  void ResumeEndOfFrame();
  void ResumeFixedStep();

 private:
  template <class Ready>
  void ResumeWhere(Ready ready);
  void Resume(RoutineTask& task);
  void Reap();
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  RoutineHandle nextId_ = 1;
};

}  // namespace pf
