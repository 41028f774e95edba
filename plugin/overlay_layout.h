#pragma once
// Where the plug-in's overlays and their controls sit on a screen of a given
// size (window pixels, y upward). Drawing and the pointer share it, and
// tests tap at its rectangles.
#include "platform/math.h"
#include "platform/painter.h"

namespace zanth {

struct OverlayLayout {
  float scale = 1;  // 1 on the 540 x 960 reference screen
  pf::ScreenRect screen;
  pf::ScreenRect closeButton;  // top right, on every full-screen overlay that can be closed
  pf::ScreenRect card;         // the picture of an ad
  pf::ScreenRect progressBar;  // a video's progress
  pf::ScreenRect banner;       // strip along the bottom
  pf::ScreenRect bannerClose;
  pf::ScreenRect reviewPanel;
  pf::ScreenRect reviewRate;
  pf::ScreenRect reviewLater;
  pf::ScreenRect listPanel;  // leaderboard and achievements
};

OverlayLayout LayoutFor(pf::Vec2 screenSize);

inline pf::Vec2 CenterOf(const pf::ScreenRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace zanth
