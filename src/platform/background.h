#pragma once
// Work off the main thread: a job runs on the engine's one worker thread, in the order queued,
// and hands its answer back through an AsyncResult that a routine waits for:
//
//   KeptPicture p = co_await pf::RunInBackground<KeptPicture>([bytes] { return Decode(bytes); });
//
// A job must not touch the scene, the engine or the preference store; logging is safe. Jobs
// still queued when the program ends are dropped unrun (their results never become ready); the
// one running is finished first.
#include <functional>
#include <utility>

#include "platform/routine.h"

namespace pf {

// Queues job on the worker thread and returns at once.
void QueueBackgroundJob(std::function<void()> job);

template <class T, class Job>
AsyncResult<T> RunInBackground(Job job) {
  AsyncResult<T> result;
  QueueBackgroundJob([result, job = std::move(job)]() mutable { result.Set(job()); });
  return result;
}

}  // namespace pf
