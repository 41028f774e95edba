#pragma once
// The safe area: the part of the window where the game may put what the
// player needs. It is the window minus the system's cut-outs (a phone's notch
// and home indicator, which the host knows; none in a desktop window) and
// minus the band a native overlay takes along the bottom edge (an ad banner,
// reported by whoever draws it). Window pixels, y upward, like the painter.
#include <functional>

#include "platform/math.h"
#include "platform/painter.h"

namespace pf {

// Pixels kept clear along each edge of the window.
struct ScreenInsets {
  float top = 0, bottom = 0, left = 0, right = 0;
  constexpr bool operator==(const ScreenInsets&) const = default;
};

// The system's cut-outs; the host sets them once (--safe-area), before the
// first frame. Negative values count as 0.
void SetSystemInsets(ScreenInsets insets);
ScreenInsets SystemInsets();

// A native overlay along the bottom edge: given the window size, the height
// in pixels it covers now (0 while it shows nothing). Asked whenever the safe
// area is, so a banner that appears or goes is followed in the same frame.
// One reservation (nullptr clears it); it must stay valid until cleared.
void SetBottomBandReservation(std::function<float(Vec2 screenSize)> band);
// The reserved band's height for a window of this size (0 without one).
float ReservedBottomBand(Vec2 screenSize);

// The safe area of a window of this size: never wider or taller than the
// window, never negative (cut-outs larger than the window leave an empty
// rectangle at its edge).
ScreenRect SafeAreaFor(Vec2 screenSize);
// The same for the current window (ScreenSize()).
ScreenRect SafeArea();

}  // namespace pf
