/*
 * Turns the desktop's own motion setting into a yes or no. A probe stored in this process takes
 * the place of the desktop query altogether. Without one, the web build evaluates a media query in
 * the page, while the other build runs gsettings as a child process and reads its output through a
 * pipe. When gsettings cannot be started or fails, the text comes back empty, and that counts as
 * no.
 */
#include "platform/desktop_motion.h"

#include <string>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace pf {
namespace {

std::function<bool()>& Probe() {
  static std::function<bool()> probe;
  return probe;
}

#ifndef __EMSCRIPTEN__
constexpr int kGsettingsWaitMs = 500;

// The first line gsettings prints ("false" or "true"), or nothing when it
// cannot be started, fails or takes too long.
std::string ReadGnomeAnimationsSetting() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The descriptor made by dup2 lacks the close-on-exec flag, so the child keeps its standard
  // output while both original pipe ends close.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "gsettings", get[] = "get", schema[] = "org.gnome.desktop.interface",
       key[] = "enable-animations";
  char* argv[] = {program, get, schema, key, nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end has to go before reading: while it is open, read cannot report the
  // end of the child's output.
  close(out[1]);
  std::string text;
  if (error == 0) {
    pollfd ready{out[0], POLLIN, 0};
    char buffer[64];
    while (text.size() < 64 && poll(&ready, 1, kGsettingsWaitMs) > 0) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
    }
    kill(pid, SIGKILL);  // harmless once it has ended; ends one that hangs
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text.clear();
  }
  close(out[0]);
  // "false\n" becomes "false"; without a newline, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find('\n'));
}
#endif

bool AskDesktop() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({
           return typeof matchMedia == 'function' &&
                          matchMedia('(prefers-reduced-motion: reduce)').matches
                      ? 1
                      : 0;
         }) != 0;
#else
  return ReadGnomeAnimationsSetting() == "false";
#endif
}

}  // namespace

bool DesktopAsksReducedMotion() { return Probe() ? Probe()() : AskDesktop(); }

void SetReducedMotionProbe(std::function<bool()> probe) { Probe() = std::move(probe); }

}  // namespace pf
