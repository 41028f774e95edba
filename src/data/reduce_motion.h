#pragma once
// The one question every effect asks before it moves anything: the player's
// "reduce motion" switch (off when there is no player record yet).
#include "data/controller_data.h"

inline bool MotionReduced() {
  return Single<ControllerData>::Instance() && Single<ControllerData>::Instance()->ReduceMotion();
}
