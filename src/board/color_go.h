#pragma once
// Tints the renderer of its object with the even mix of two colours, every
// frame (so an animation that sets the colour is overridden).
#include "platform/component.h"
#include "platform/math.h"
#include "platform/render.h"

class ColorGo : public pf::ComponentOf<ColorGo> {
 public:
  pf::Color colorStart{1, 0, 0, 1};
  pf::Color colorEnd{0, 1, 0, 1};

  template <class F>
  static void Fields(F& f) {
    f.Field("colorStart", &ColorGo::colorStart);
    f.Field("colorEnd", &ColorGo::colorEnd);
  }

  void Start() override;
  void Update() override;

 private:
  pf::Renderer* renderer_ = nullptr;
};
