#pragma once
// The seconds each frame took to step and draw, for a figure of what a
// frame costs (median and 99th percentile). Keeps the last kKept frames, so a
// long session does not grow it without end.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/log.h"

namespace pf {

class FrameCosts {
 public:
  static constexpr std::size_t kKept = 1 << 16;

  void Add(double seconds) {
    if (seconds_.size() < kKept) {
      seconds_.push_back(seconds);
    } else {
      seconds_[next_] = seconds;
      next_ = (next_ + 1) % kKept;
    }
  }
  void Clear() {
    seconds_.clear();
    next_ = 0;
  }
  std::size_t count() const { return seconds_.size(); }

  // The cost below which this share (0 .. 1) of the frames stayed; 0 without frames.
  double Percentile(double share) const {
    if (seconds_.empty()) return 0;
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const auto last = static_cast<double>(sorted.size() - 1);
    return sorted[static_cast<std::size_t>(std::clamp(share, 0.0, 1.0) * last + 0.5)];
  }

 private:
  std::vector<double> seconds_;
  std::size_t next_ = 0;  // the oldest once full
};

// One line at the end of a run, so that a run of the desktop and of the
// browser build can be set side by side.
inline void LogFrameCosts(const FrameCosts& costs) {
  if (costs.count() == 0) return;
  char line[128];
  std::snprintf(line, sizeof line,
                "frame cost over %zu frames: median %.3f ms, 99th percentile %.3f ms",
                costs.count(), costs.Percentile(0.5) * 1000, costs.Percentile(0.99) * 1000);
  LogInfo(line);
}

}  // namespace pf
