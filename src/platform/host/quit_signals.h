#pragma once
// SIGTERM and SIGINT ask the game to quit as closing the window does: the frame loop ends after
// the frame in progress, and the store commits on the way out. A second signal of the same kind
// while the first is being handled ends the process at once (a game that hangs can still be
// stopped from the terminal).
#include <optional>

namespace pf {

// Catches both signals from now on, and keeps SDL from putting its own handlers in their place.
// Owned by the host for the length of its loop; the former handlers come back on destruction.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal received since the last call (SIGTERM or SIGINT), once.
  std::optional<int> Take();
};

}  // namespace pf
