#pragma once
// Moves its object back and forth between where it was placed and target,
// in its parent's units, at speed units per second (a hint that bobs).
#include "platform/component.h"
#include "platform/math.h"

class ViewMove : public pf::ComponentOf<ViewMove> {
 public:
  pf::Vec3 target;
  float speed = 20;
  pf::Vec3 start;
  pf::Vec3 moveto;

  template <class F>
  static void Fields(F& f) {
    f.Field("target", &ViewMove::target);
    f.Field("speed", &ViewMove::speed);
  }

  void Awake() override;
  void Update() override;
};

// p moved towards to by at most maxStep, stopping exactly there.
pf::Vec3 MoveTowards(pf::Vec3 p, pf::Vec3 to, float maxStep);
