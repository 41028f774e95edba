#pragma once
// A full-screen image for fading between screens: it stretches over its
// parent (put it under the canvas) and cross-fades its opacity over real
// time, so a paused game still fades. It lets the pointer through unless
// raycastTarget is set. Its fade opacity starts at 1: with an opaque colour
// it covers everything until it is first faded out.
#include "platform/ui/graphic.h"

namespace pf {

class ScreenFade : public ComponentOf<ScreenFade, Image> {
 public:
  ScreenFade();

  template <class F>
  static void Fields(F& f) {
    Image::Fields(f);
  }

  // Opacity to alpha over seconds of real time (at once when seconds <= 0).
  void FadeTo(float alpha, float seconds);
  float alpha() const { return fadeAlpha(); }
  bool isFading() const { return left_ > 0; }

  void Awake() override;
  void Update() override;

 private:
  float from_ = 1, to_ = 1, left_ = 0, duration_ = 0;
};

}  // namespace pf
