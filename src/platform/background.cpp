/*
 * Runs queued jobs one after another on a single thread, started when the first job is queued.
 * Callers add jobs under the mutex and wake the thread, which sleeps while the queue is empty;
 * destruction sets a flag and joins the thread.
 */
#include "platform/background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace pf {
namespace {

class Worker {
 public:
  Worker() : thread_([this] { Run(); }) {}
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Queue(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      // The lock is released before the job runs, so more jobs can be queued meanwhile, even by
      // the job itself.
      lock.unlock();
      job();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything it uses exists
};

}  // namespace

void QueueBackgroundJob(std::function<void()> job) {
  static Worker worker;
  worker.Queue(std::move(job));
}

}  // namespace pf
