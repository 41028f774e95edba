/*
 * Checks that a text is an http or https address, then passes it to a hook on the page's Module in
 * an Emscripten build, or else to a separate opener process. Refusal comes before anything is
 * started. In the process build, true means only that the opener was launched, not that it
 * succeeded.
 */
#include "platform/open_link.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace pf {
namespace {

std::filesystem::path& Opener() {
  static std::filesystem::path program = "xdg-open";
  return program;
}

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

#ifndef __EMSCRIPTEN__
// The opener exits on its own; someone has to collect its exit status so it
// does not stay behind as a zombie while the game runs.
void ReapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt waitpid with the child still uncollected; EINTR therefore means try
    // again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}
#endif

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  if (url.size() == rest || url[rest] == '/') return false;
  for (const char ch : url)
    if (std::iscntrl(static_cast<unsigned char>(ch)) || ch == ' ') return false;
  return true;
}

bool OpenLink(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogWarning("not opening \"" + std::string(url) + "\": not an http or https address");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In the browser the page opens it in a new tab (see web/shell.html).
  std::string address(url);
  if (EM_ASM_INT({ return Module.bvOpenLink(UTF8ToString($0)) ? 1 : 0; }, address.c_str())) {
    return true;
  }
  LogWarning("the browser did not open a tab for " + address);
  return false;
#else
  std::string program = Opener().string();
  std::string address(url);
  std::vector<char*> argv = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp gives the error number as its result, not through errno.
  const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    LogWarning("cannot start " + program + " to open a link: " + std::strerror(error));
    return false;
  }
  ReapInBackground(pid);
  return true;
#endif
}

void SetLinkOpener(std::filesystem::path program) { Opener() = std::move(program); }

}  // namespace pf
