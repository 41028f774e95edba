/*
 * Turns a screen size into the overlays' rectangles: margins and control sizes grow with one
 * common scale, while some heights and offsets are fractions of the screen height.
 */
#include "plugin/overlay_layout.h"

#include <algorithm>

namespace zanth {
namespace {

constexpr float kReferenceWidth = 540;
constexpr float kReferenceHeight = 960;

}  // namespace

OverlayLayout LayoutFor(pf::Vec2 screenSize) {
  const float w = screenSize.x, h = screenSize.y;
  // The tighter axis decides, so 1080 x 960 gives min(2, 1) = 1; the floor keeps the scale
  // positive for an empty window.
  const float s = std::max(0.1f, std::min(w / kReferenceWidth, h / kReferenceHeight));
  OverlayLayout l;
  l.scale = s;
  l.screen = {0, 0, w, h};
  l.closeButton = {w - 24 * s - 132 * s, h - 24 * s - 56 * s, 132 * s, 56 * s};
  l.card = {48 * s, h * 0.3f, w - 96 * s, h * 0.45f};
  l.progressBar = {48 * s, h * 0.3f - 40 * s, w - 96 * s, 16 * s};
  l.banner = {0, 0, w, 84 * s};
  l.bannerClose = {w - 14 * s - 56 * s, 14 * s, 56 * s, 56 * s};
  l.reviewPanel = {(w - 420 * s) / 2, (h - 260 * s) / 2, 420 * s, 260 * s};
  // 420 less three gaps of 24 leaves 174 for each button at scale 1.
  const float buttonWidth = (l.reviewPanel.w - 72 * s) / 2;
  l.reviewRate = {l.reviewPanel.x + 24 * s, l.reviewPanel.y + 24 * s, buttonWidth, 64 * s};
  l.reviewLater = {l.reviewRate.x + buttonWidth + 24 * s, l.reviewRate.y, buttonWidth, 64 * s};
  l.listPanel = {36 * s, h * 0.1f, w - 72 * s, h * 0.76f};
  return l;
}

}  // namespace zanth
