/*
 * Plain arithmetic on the arguments, with no state kept between calls, so a frame loop may call
 * these in any order.
 */
#include "platform/host/frame_timing.h"

#include <algorithm>

namespace pf {

double FrameSeconds(double realElapsed, std::optional<double> fixedDt) {
  if (fixedDt) return *fixedDt;
  return std::clamp(realElapsed, 0.0, kMaxFrameSeconds);
}

double PacingDelay(double spent, int targetFps, int displayHz, bool vsync) {
  if (targetFps <= 0) return 0;
  if (vsync && displayHz > 0 && targetFps >= displayHz) return 0;
  // At 60 fps a frame that spent 0.010 s waits about 0.0067 s; one that overran waits 0.
  return std::max(0.0, 1.0 / targetFps - spent);
}

Vec2 WindowPointToPixels(Vec2 point, Vec2 windowSize, Vec2 drawableSize) {
  float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1;
  float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1;
  return Vec2(point.x * sx, drawableSize.y - point.y * sy);
}

}  // namespace pf
