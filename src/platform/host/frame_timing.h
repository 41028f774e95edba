#pragma once
// Frame time and pacing decisions of the host, kept apart from SDL.
#include <optional>

#include "platform/math.h"

namespace pf {

// A stalled frame (a debugger, a dragged window) must not become one huge step.
constexpr double kMaxFrameSeconds = 0.1;

// The seconds a frame advances: exactly fixedDt when given, else the real
// elapsed time clamped to 0 .. kMaxFrameSeconds.
double FrameSeconds(double realElapsed, std::optional<double> fixedDt);

// How long to wait after a frame that took `spent` seconds so that frames
// keep to targetFps. Vsync already paces to the display's refresh rate, so
// nothing is waited when the target is not below it; displayHz 0 is unknown.
double PacingDelay(double spent, int targetFps, int displayHz, bool vsync);

// A window point (SDL: y downward, in window units) in drawable pixels with
// y upward, as the input system wants it; high-DPI windows have more pixels
// than window units.
Vec2 WindowPointToPixels(Vec2 point, Vec2 windowSize, Vec2 drawableSize);

}  // namespace pf
