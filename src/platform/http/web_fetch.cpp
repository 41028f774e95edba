// HttpGet in the browser: the page's fetch, whose answer arrives between
// frames on the page's one thread, so the result is set there directly.
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/http.h"
#include "platform/open_link.h"

namespace pf {
namespace {

struct PendingFetch {
  AsyncResult<HttpResponse> result;
  std::size_t maxBytes = 0;
};

HttpResponse ResponseOf(emscripten_fetch_t* fetch, const PendingFetch& pending) {
  HttpResponse r;
  r.status = fetch->status;
  if (fetch->status == 0) {
    // fetch tells no more than this: no answer, a refused cross-origin answer or a timeout.
    r.error = "no answer from " + std::string(fetch->url);
    return r;
  }
  if (fetch->numBytes > pending.maxBytes) {
    r.error = "the answer of " + std::string(fetch->url) + " is larger than " +
              std::to_string(pending.maxBytes) + " bytes";
    return r;
  }
  r.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  r.ok = fetch->status >= 200 && fetch->status < 300;
  if (!r.ok) r.error = "HTTP " + std::to_string(fetch->status) + " from " + fetch->url;
  return r;
}

void Finished(emscripten_fetch_t* fetch) {
  std::unique_ptr<PendingFetch> pending(static_cast<PendingFetch*>(fetch->userData));
  pending->result.Set(ResponseOf(fetch, *pending));
  emscripten_fetch_close(fetch);
}

}  // namespace

AsyncResult<HttpResponse> HttpGet(std::string url, HttpOptions options) {
  AsyncResult<HttpResponse> result;
  if (!IsWebAddress(url)) {
    result.Set(HttpResponse{false, 0, {}, "not an http or https address: " + url});
    return result;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(options.totalTimeoutMs);
  attr.userData = new PendingFetch{result, options.maxBytes};
  attr.onsuccess = Finished;
  attr.onerror = Finished;
  emscripten_fetch(&attr, url.c_str());
  return result;
}

}  // namespace pf
