// The background music: a calm chiptune loop that repeats without a seam.
#pragma once

#include "make_sounds/synth.h"

namespace make_sounds {

// Peak level of the music, below the effects so they stay on top of it.
inline constexpr double kMusicPeakDb = -6.0;

// 16 bars at 110.25 bpm (exactly 12000 samples a beat), about 34.8 s. The signal is
// periodic: every note starts from silence and has died away before the end, and the
// filters run as if the loop repeated, so the last sample leads straight into the first.
Signal MakeMusicLoop();

}  // namespace make_sounds
