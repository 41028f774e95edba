#include "make_sounds/sound_set.h"

#include <array>

#include "make_sounds/effects.h"
#include "make_sounds/music.h"

namespace make_sounds {

std::span<const ClipRecipe> AllClips() {
  static constexpr std::array<ClipRecipe, 12> kClips{{
      {"button.wav", MakeButton},
      {"button_start.wav", MakeButtonStart},
      {"purchase.wav", MakePurchase},
      {"ball_hit.wav", MakeBallHit},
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
