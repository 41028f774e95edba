/*
 * Runs one blocking HTTP GET on a fresh libcurl easy handle. CurlGet keeps a Transfer on its stack
 * and Configure gives curl its address; curl then passes it to Receive and Progress while
 * curl_easy_perform runs. Either callback can stop the transfer through its return value, and
 * FailureText turns curl's code and the Transfer's flag into the error text.
 */
#include "platform/http/curl_get.h"

#include <curl/curl.h>

#include <memory>

#include "platform/product.h"

namespace pf::http_detail {
namespace {

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  // Not owned: it points at the caller's flag, which another thread may set during the transfer.
  const std::atomic<bool>* cancel = nullptr;
};

std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Tested before appending, so body never grows past maxBytes: with a limit of 10 and 8 bytes
  // held, a block of 3 is refused whole and the 8 stay.
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // anything but `bytes` makes curl stop with CURLE_WRITE_ERROR
  }
  t->body.append(data, bytes);
  return bytes;
}

// A nonzero return makes curl end with CURLE_ABORTED_BY_CALLBACK, which FailureText reports as
// cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

struct EasyFree {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// curl keeps the addresses of t and errors, so both must outlive the transfer.
void Configure(CURL* c, const std::string& url, const HttpOptions& o, Transfer& t, char* errors) {
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
  // Signals for timeouts are not safe off the main thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_USERAGENT, CurrentProduct().userAgent.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // Progress calls are off by default in curl; without this line a set cancel flag would go
  // unnoticed.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
}

std::string FailureText(CURLcode code, const Transfer& t, const char* errors) {
  // Comes first because curl's own code for this case is only a general write error.
  if (t.tooLarge) return "answer larger than " + std::to_string(t.maxBytes) + " bytes";
  if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
  std::string text = curl_easy_strerror(code);
  if (*errors != '\0') text += std::string(": ") + errors;
  return text;
}

}  // namespace

void StartCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }

void StopCurl() { curl_global_cleanup(); }

HttpResponse CurlGet(const std::string& url, const HttpOptions& options,
                     const std::atomic<bool>& cancel) {
  HttpResponse response;
  std::unique_ptr<CURL, EasyFree> curl(curl_easy_init());
  if (!curl) {
    response.error = "cannot start a transfer";
    return response;
  }
  Transfer transfer{{}, options.maxBytes, false, &cancel};
  char errors[CURL_ERROR_SIZE] = {};
  Configure(curl.get(), url, options, transfer, errors);
  const CURLcode code = curl_easy_perform(curl.get());
  // Read after a failure too, so an answer that broke off midway still reports its status.
  curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(transfer.body);
  if (code != CURLE_OK) {
    response.error = FailureText(code, transfer, errors);
  } else if (response.status < 200 || response.status >= 300) {
    response.error = "HTTP " + std::to_string(response.status);
  } else {
    response.ok = true;
  }
  return response;
}

}  // namespace pf::http_detail
