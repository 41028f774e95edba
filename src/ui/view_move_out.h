#pragma once
// Slides two panels of a screen off (top up, bottom down) and back on. The
// panels' anchors must put the local targets past the anchored ends
// (top 1400 up, bottom 1200 down) and the local origin at anchored 0.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace pf {
class RectTransform;
}

class ViewMoveOut : public pf::ComponentOf<ViewMoveOut> {
 public:
  pf::RectTransform* top = nullptr;
  pf::RectTransform* bot = nullptr;
  float speed = 2000;
  pf::Vec3 target{0, 1800, 0};
  pf::Vec3 target2{0, -1200, 0};

  template <class F>
  static void Fields(F& f) {
    f.Field("top", &ViewMoveOut::top);
    f.Field("bot", &ViewMoveOut::bot);
    f.Field("speed", &ViewMoveOut::speed);
  }

  void Init(pf::RectTransform* rctop, pf::RectTransform* rcbot);
  void MoveOut();
  void MoveIn();
  void InitOutStartPoint();
  void InitInStartPoint();

 private:
  pf::Routine MoveOutSteps();
  pf::Routine MoveInSteps();
  float Step() const;
};
