// The game's short sound effects, one function per clip. Each returns a finished clip:
// faded at both ends and set to its peak level.
#pragma once

#include "make_sounds/synth.h"

namespace make_sounds {

// Peak level of the effects; the ball hit, heard many times a second in a volley, sits
// lower so it never dominates.
inline constexpr double kEffectPeakDb = -3.0;
inline constexpr double kBallHitPeakDb = -6.0;

Signal MakeButton();
Signal MakeButtonStart();
Signal MakePurchase();
Signal MakeBallHit();
// The ball hit raised by `semitones`: the steps of its pitch ramp within a volley.
Signal MakeBallHitRaised(double semitones);
Signal MakeBlockBreak();
Signal MakeExtraBall();
Signal MakeBlast();
Signal MakeRandomBouncer();
Signal MakeCountdownTick();
Signal MakeLevelUp();
Signal MakeCoin();

}  // namespace make_sounds
