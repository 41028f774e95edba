#include "platform/safe_area.h"

#include <algorithm>
#include <utility>

#include "platform/input.h"

namespace pf {
namespace {

ScreenInsets& Insets() {
  static ScreenInsets insets;
  return insets;
}

std::function<float(Vec2)>& BottomBand() {
  static std::function<float(Vec2)> band;
  return band;
}

}  // namespace

void SetSystemInsets(ScreenInsets insets) {
  Insets() = {std::max(0.0f, insets.top), std::max(0.0f, insets.bottom),
              std::max(0.0f, insets.left), std::max(0.0f, insets.right)};
}

ScreenInsets SystemInsets() { return Insets(); }

void SetBottomBandReservation(std::function<float(Vec2)> band) { BottomBand() = std::move(band); }

float ReservedBottomBand(Vec2 screenSize) {
  return BottomBand() ? std::max(0.0f, BottomBand()(screenSize)) : 0.0f;
}

ScreenRect SafeAreaFor(Vec2 screen) {
  const ScreenInsets& in = Insets();
  // The banner and the home indicator both sit on the bottom edge: the
  // larger of the two is what is lost there.
  const float bottom = std::max(in.bottom, ReservedBottomBand(screen));
  const float left = std::min(in.left, screen.x);
  const float right = std::clamp(screen.x - in.right, left, screen.x);
  const float low = std::min(bottom, screen.y);
  const float high = std::clamp(screen.y - in.top, low, screen.y);
  return {left, low, right - left, high - low};
}

ScreenRect SafeArea() { return SafeAreaFor(ScreenSize()); }

}  // namespace pf
