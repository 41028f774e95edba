#include "platform/http.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "platform/http/curl_get.h"

namespace pf {
namespace {

struct PendingGet {
  std::string url;
  HttpOptions options;
  AsyncResult<HttpResponse> result;
};

// libcurl for as long as the download thread needs it.
struct CurlLibrary {
  CurlLibrary() { http_detail::StartCurl(); }
  ~CurlLibrary() { http_detail::StopCurl(); }
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;
};

// The one download thread. It lives until the program ends; its destructor
// aborts the running request and fails the queued ones, so no waiter is left
// without an answer and no transfer outlives the process's static objects.
class DownloadThread {
 public:
  DownloadThread() : thread_([this] { Run(); }) {}
  ~DownloadThread() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    cancel_ = true;
    wake_.notify_one();
    thread_.join();
  }
  DownloadThread(const DownloadThread&) = delete;
  DownloadThread& operator=(const DownloadThread&) = delete;

  void Queue(PendingGet get) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(get));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) {
        for (PendingGet& left : queue_) left.result.Set(HttpResponse{false, 0, {}, "cancelled"});
        return;
      }
      PendingGet get = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      get.result.Set(http_detail::CurlGet(get.url, get.options, cancel_));
    }
  }

  CurlLibrary curl_;  // first: set up before the thread starts, torn down after it ends
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<PendingGet> queue_;
  bool stopping_ = false;
  std::atomic<bool> cancel_ = false;
  std::thread thread_;  // last: starts once everything it uses exists
};

}  // namespace

AsyncResult<HttpResponse> HttpGet(std::string url, HttpOptions options) {
  static DownloadThread downloads;
  AsyncResult<HttpResponse> result;
  downloads.Queue(PendingGet{std::move(url), options, result});
  return result;
}

}  // namespace pf
