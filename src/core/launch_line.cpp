/*
 * Moves a point onto the launch line, correcting x and height separately.
 */
#include "core/launch_line.h"

#include <algorithm>
#include <cmath>

LaunchPoint OntoLaunchLine(LaunchPoint point, float radius) {
  const float left = kLaunchLineLeft + radius;
  const float right = kLaunchLineRight - radius;
  LaunchPoint on = point;
  // std::clamp would let a NaN through; with radius 0.125, x 9 becomes 7.375.
  on.x = std::isfinite(point.x) ? std::clamp(point.x, left, right) : kLaunchCentreX;
  const bool resting =
      std::isfinite(point.y) && point.y >= kGroundTop && point.y <= kAboveGroundBottom;
  if (!resting) on.y = kGroundTop + radius;
  return on;
}
