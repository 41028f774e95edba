/*
 * Keeps the last hit's time and moves the step by the gap between hits; with steps = 3, quick hits
 * give 0, 1, 2, 2.
 */
#include "sound/hit_pitch_ramp.h"

#include <algorithm>

int HitPitchRamp::Hit(double now) {
  const int top = std::max(settings_.steps, 1) - 1;
  if (lastHit_) {
    const double gap = now - *lastHit_;
    if (gap <= settings_.quickSeconds)
      step_ = std::min(step_ + 1, top);
    else if (gap >= settings_.pauseSeconds)
      step_ = 0;
  } else {
    step_ = 0;
  }
  lastHit_ = now;
  return step_;
}

void HitPitchRamp::Reset() {
  lastHit_.reset();
  step_ = 0;
}
