#pragma once
// Clipping: the children of an object with a Mask or a RectMask2D are drawn,
// and catch the pointer, only inside its rectangle (its axis-aligned bounds
// on screen). A Mask also draws its own graphic unless showMaskGraphic is
// off; a RectMask2D needs none.
#include "platform/component.h"

namespace pf {

class RectMask2D : public ComponentOf<RectMask2D> {};

class Mask : public ComponentOf<Mask> {
 public:
  bool showMaskGraphic = true;

  template <class F>
  static void Fields(F& f) {
    f.Field("showMaskGraphic", &Mask::showMaskGraphic);
  }
};

}  // namespace pf
