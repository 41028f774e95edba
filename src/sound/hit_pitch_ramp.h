#pragma once
// The pitch step of the ball-hit sound within one volley: quick successive
// hits climb one step each, up to the top step, and a pause falls back to the
// base step. Times are game seconds, so at x4 "quick" is quick in game time.
#include <optional>

struct HitPitchRampSettings {
  int steps = 1;               // pitch steps, the base one included
  double quickSeconds = 0.15;  // a hit at most this long after the last one climbs
  double pauseSeconds = 0.5;   // a gap at least this long falls back to the base
};

class HitPitchRamp {
 public:
  HitPitchRamp() = default;
  explicit HitPitchRamp(HitPitchRampSettings settings) : settings_(settings) {}

  // The step (0 is the base) of a hit at game time `now`, which never goes
  // back. The first hit after Reset is at the base; a gap longer than the
  // quick limit and shorter than the pause keeps the step.
  int Hit(double now);
  // A new volley: its first hit is at the base step, whatever came before.
  void Reset();

  int step() const { return step_; }

 private:
  HitPitchRampSettings settings_;
  std::optional<double> lastHit_;
  int step_ = 0;
};
