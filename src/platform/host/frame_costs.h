#pragma once
// The seconds each frame took to step and draw, for a figure of what a
// frame costs (median and 99th percentile).
#include <algorithm>
#include <cstddef>
#include <vector>

namespace pf {

class FrameCosts {
 public:
  void Add(double seconds) { seconds_.push_back(seconds); }
  void Clear() { seconds_.clear(); }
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
};

}  // namespace pf
