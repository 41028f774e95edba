#pragma once
// One blocking GET through libcurl, for the download thread.
#include <atomic>
#include <string>

#include "platform/http.h"

namespace pf::http_detail {

// libcurl's process-wide set-up and tear-down, around the download thread's
// life: started on the main thread before that thread exists, so the exit
// handlers the TLS library registers run only after the thread was joined.
void StartCurl();
void StopCurl();

// Runs the request to its end; a set `cancel` aborts it within a fraction
// of a second (the program is ending).
HttpResponse CurlGet(const std::string& url, const HttpOptions& options,
                     const std::atomic<bool>& cancel);

}  // namespace pf::http_detail
