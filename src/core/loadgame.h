#pragma once
// The bootstrap scene's only component: it loads the game scene at once.
#include "platform/component.h"

class Loadgame : public pf::ComponentOf<Loadgame> {
 public:
  static constexpr int kGameScene = 1;
  void Start() override;
};
