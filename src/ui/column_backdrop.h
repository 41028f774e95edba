#pragma once
// The quiet backdrop beside the portrait column on a window wider than the
// game (a tablet, landscape, a desktop): the sides in the backdrop colour and
// a thin line along each edge of the column. Draws nothing when the column
// is the whole window. It sits on a canvas of its own that covers the whole
// window, drawn before the game's canvases.
#include "platform/math.h"
#include "platform/ui.h"

class ColumnBackdrop : public pf::ComponentOf<ColumnBackdrop, pf::Graphic> {
 public:
  pf::Color edgeColor{0.12f, 0.14f, 0.2f, 1};
  float edgeWidth = 2;  // pixels

  template <class F>
  static void Fields(F& f) {
    pf::Graphic::Fields(f);
    f.Field("edgeColor", &ColumnBackdrop::edgeColor);
    f.Field("edgeWidth", &ColumnBackdrop::edgeWidth);
  }

  void Draw(pf::Painter& painter, float groupAlpha) const override;
};
