#pragma once
// A sandbox helper: gives the body on its object a starting velocity.
#include "platform/component.h"
#include "platform/math.h"

class Nudge : public pf::ComponentOf<Nudge> {
 public:
  pf::Vec2 velocity;

  template <class F>
  static void Fields(F& f) {
    f.Field("velocity", &Nudge::velocity);
  }

  void Start() override;
};
