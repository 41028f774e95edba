#pragma once
// Lays a rectangle's edges on the screen's safe area (safe_area.h) or on its
// root canvas's edges, whatever its parent: a screen keeps its controls inside
// the safe area while a dim, a background or a bar's colour reaches under the
// notch and the home indicator. Each edge is chosen on its own; an edge left
// alone keeps its authored place. The UI system fits every active fitter in
// its layout pass, from the canvas down and before the layout groups, so the
// rectangle follows a resized window or a banner that comes and goes in the
// same frame.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/painter.h"

namespace pf {

// Where one edge of a fitted rectangle goes.
enum class EdgeFit {
  Keep,    // 0: where its anchors and size put it
  Safe,    // 1: on the safe area's edge (within the canvas)
  Canvas,  // 2: on the root canvas's edge
};

// With all four edges fitted, minSize (layout units, 0 for none) is the least
// room the content needs: a smaller area scales the object down, evenly and
// about its pivot, so that its rectangle holds that many units and still
// covers exactly the area (a pop-up card shrinks instead of running under a
// notch or a banner).
class SafeAreaFitter : public ComponentOf<SafeAreaFitter> {
 public:
  EdgeFit top = EdgeFit::Safe;
  EdgeFit bottom = EdgeFit::Safe;
  EdgeFit left = EdgeFit::Safe;
  EdgeFit right = EdgeFit::Safe;
  Vec2 minSize;

  template <class F>
  static void Fields(F& f) {
    f.Field("top", &SafeAreaFitter::top);
    f.Field("bottom", &SafeAreaFitter::bottom);
    f.Field("left", &SafeAreaFitter::left);
    f.Field("right", &SafeAreaFitter::right);
    f.Field("minSize", &SafeAreaFitter::minSize);
  }

  // Moves the edges; needs a parent rectangle under a root canvas, else
  // leaves the rectangle as it is.
  void Fit();
};

// The safe area of a window of this size as a root canvas sees it: its part
// inside the canvas's area (window pixels, y upward), empty when they do not
// meet.
ScreenRect SafePartOf(const ScreenRect& canvasArea, Vec2 screenSize);

}  // namespace pf
