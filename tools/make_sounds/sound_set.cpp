/*
 * Pairs each output file name with the function that renders its clip; the caller walks the table
 * and calls each entry.
 */
#include "make_sounds/sound_set.h"

#include <array>

#include "make_sounds/effects.h"
#include "make_sounds/music.h"

namespace make_sounds {

namespace {

// The hit's pitch ramp climbs a major scale from its base: do, re, mi, fa, sol.
Signal MakeBallHitUp1() { return MakeBallHitRaised(2.0); }
// ClipRecipe::make takes no arguments, so each raised hit needs its own wrapper to fix its step.
Signal MakeBallHitUp2() { return MakeBallHitRaised(4.0); }
Signal MakeBallHitUp3() { return MakeBallHitRaised(5.0); }
Signal MakeBallHitUp4() { return MakeBallHitRaised(7.0); }

}  // namespace

std::span<const ClipRecipe> AllClips() {
  // Static storage keeps the returned span valid after the call. The size must match the rows: a
  // spare slot would hold a null `make`.
  static constexpr std::array<ClipRecipe, 16> kClips{{
      {"button.wav", MakeButton},
      {"button_start.wav", MakeButtonStart},
      {"purchase.wav", MakePurchase},
      {"ball_hit.wav", MakeBallHit},
      {"ball_hit_up1.wav", MakeBallHitUp1},
      {"ball_hit_up2.wav", MakeBallHitUp2},
      {"ball_hit_up3.wav", MakeBallHitUp3},
      {"ball_hit_up4.wav", MakeBallHitUp4},
      {"block_break.wav", MakeBlockBreak},
      {"extra_ball.wav", MakeExtraBall},
      {"blast.wav", MakeBlast},
      {"random_bouncer.wav", MakeRandomBouncer},
      {"countdown_tick.wav", MakeCountdownTick},
      {"level_up.wav", MakeLevelUp},
      {"coin.wav", MakeCoin},
      {"music_loop.wav", MakeMusicLoop},
  }};
  return kClips;
}

}  // namespace make_sounds
