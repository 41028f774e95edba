#pragma once
// HTTP GET off the main thread. A request runs on the engine's download
// thread; the caller gets an AsyncResult that a routine waits for, so the
// answer is taken in on the main thread, in the routine phase of the first
// frame after it arrived:
//
//   pf::HttpResponse r = co_await pf::HttpGet(url);
//   if (!r.ok) pf::LogWarning(r.error);
//
// Only http:// and https:// addresses are fetched (redirects included);
// anything else fails with an error text and no network access.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/routine.h"

namespace pf {

struct HttpResponse {
  bool ok = false;    // a 2xx answer arrived whole
  long status = 0;    // the HTTP status; 0 when no answer came
  std::string body;   // the answer's bytes (also kept for an error status)
  std::string error;  // why it failed; empty when ok
};

struct HttpOptions {
  long connectTimeoutMs = 5000;  // to open the connection
  long totalTimeoutMs = 15000;   // for the whole request, redirects included
  // Larger answers are cut off and fail, so a wrong address cannot fill memory.
  std::size_t maxBytes = 32u << 20;
};

// Queues the request and returns at once. Requests run one after the other
// in the order queued. The result is set exactly once, also when the request
// fails or the program ends first (then with an error).
AsyncResult<HttpResponse> HttpGet(std::string url, HttpOptions options = {});

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~),
// so that outside text can stand as one segment of an address's path.
std::string EscapeUrlSegment(std::string_view text);

}  // namespace pf
