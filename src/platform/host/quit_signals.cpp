#include "platform/host/quit_signals.h"

#include <SDL2/SDL.h>

#include <array>
#include <atomic>
#include <csignal>

namespace pf {
namespace {

constexpr std::array<int, 2> kSignals{SIGTERM, SIGINT};

// Written by the handler, read by the frame loop; a lock-free atomic is safe in a handler.
std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

std::array<struct sigaction, kSignals.size()> former{};

void OnSignal(int signal) { received.store(signal); }

}  // namespace

QuitSignals::QuitSignals() {
  // SDL would otherwise install handlers of its own when the video starts, which only a window
  // that pumps its events would notice.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  received.store(0);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The handler fires once; the next signal meets the default action and ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(kSignals[i], &action, &former[i]);
  }
}

QuitSignals::~QuitSignals() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &former[i], nullptr);
}

std::optional<int> QuitSignals::Take() {
  const int signal = received.exchange(0);
  return signal ? std::optional(signal) : std::nullopt;
}

}  // namespace pf
