#pragma once
// The sound bank: the game's clips, one audio source per clip, short effects
// on request, the looping background music, and the music and effect
// switches of the player record (music, sound, and the master musicSound).
// One per scene: Single<ControllerSound>::Instance(). A clip left unset is
// skipped by every operation. Within a volley the ball hit climbs in pitch
// with quick successive hits and falls back after a pause (HitPitchRamp).
#include <map>
#include <memory>
#include <vector>

#include "core/single.h"
#include "platform/audio.h"
#include "sound/hit_pitch_ramp.h"

class ControllerSound : public pf::ComponentOf<ControllerSound, Single<ControllerSound>> {
 public:
  using Clip = std::shared_ptr<pf::AudioClip>;

  Clip button;      // button click
  Clip buttonPlay;  // start button
  Clip btnbuy;      // purchase
  Clip ball;        // a ball hits a block
  Clip block;       // a block breaks
  Clip ballAdd;     // an extra-ball item is touched
  Clip destroy;     // a row or column blast is touched
  Clip random;      // the random bouncer is touched
  Clip countdown;   // countdown tick
  Clip levelup;     // end of a turn
  Clip coin;        // a coin item is touched
  Clip BGM;         // background music
  // The ball hit a pitch step higher each, above `ball`; their number and the
  // two times make the hit's pitch ramp (game seconds).
  std::vector<Clip> ballSteps;
  float hitQuickSeconds = 0.15f;  // a hit this soon after the last one climbs a step
  float hitPauseSeconds = 0.5f;   // a gap this long falls back to `ball`

  template <class F>
  static void Fields(F& f) {
    f.Field("button", &ControllerSound::button);
    f.Field("buttonPlay", &ControllerSound::buttonPlay);
    f.Field("btnbuy", &ControllerSound::btnbuy);
    f.Field("ball", &ControllerSound::ball);
    f.Field("block", &ControllerSound::block);
    f.Field("ballAdd", &ControllerSound::ballAdd);
    f.Field("destory", &ControllerSound::destroy);
    f.Field("random", &ControllerSound::random);
    f.Field("cutdown", &ControllerSound::countdown);
    f.Field("levelup", &ControllerSound::levelup);
    f.Field("coin", &ControllerSound::coin);
    f.Field("BGM", &ControllerSound::BGM);
    f.Field("ballSteps", &ControllerSound::ballSteps);
    f.Field("hitQuickSeconds", &ControllerSound::hitQuickSeconds);
    f.Field("hitPauseSeconds", &ControllerSound::hitPauseSeconds);
  }

  // Once at start-up: an audio source for every clip that is set, and the
  // hit's pitch ramp.
  void LoadFile();
  // From the beginning, when the effects and the master switch are on.
  void PlaySound(const Clip& name);
  // Effects sound (and the phone vibrates) only while this holds: the effect
  // switch and the master switch of the player record are both on.
  static bool EffectsOn();
  void PlayBg();
  void StopBg();
  void PauseBg();
  void GoOnBg();
  // false before a video ad, true when an ad reports back.
  void MusicSound(bool music);
  // The music and effect toggles of the pause and settings screens.
  void Music();
  void Sound();

  void PlayButtonDown() { PlaySound(button); }
  void PlayButtonStart() { PlaySound(buttonPlay); }
  void PlayBuy() { PlaySound(btnbuy); }
  // The ball hit at the pitch step the ramp gives it at this game time.
  void PlayBallCrash();
  // A volley was fired: its first hit is at the base pitch again.
  void NewVolley() { hitRamp_.Reset(); }
  // The ball hit's clip at a pitch step (0 is `ball`); the top one beyond.
  const Clip& BallHitClip(int step) const;
  void PlayBreak() { PlaySound(block); }
  void PlayBallAdd() { PlaySound(ballAdd); }
  void PlayDestroyXY() { PlaySound(destroy); }
  void PlayRandom() { PlaySound(random); }
  void PlayCountDown() { PlaySound(countdown); }
  void PlayLevelup() { PlaySound(levelup); }
  void PlayMoneyAdd() { PlaySound(coin); }

  // The source that plays a clip; nullptr before LoadFile or for an unset clip.
  pf::AudioSource* SourceOf(const Clip& clip) const;

 private:
  // A copied bank starts without sources: its own LoadFile makes them.
  struct Sources {
    Sources() = default;
    Sources(const Sources&) {}
    Sources& operator=(const Sources&) = delete;
    std::map<const pf::AudioClip*, pf::AudioSource*> byClip;
  };
  void AddSource(const Clip& clip);
  Sources sources_;
  HitPitchRamp hitRamp_;
};

// Plays one of the effects above when the scene has a sound controller; a
// scene without one (a test, the bootstrap) stays silent.
inline void PlayEffect(void (ControllerSound::*effect)()) {
  if (ControllerSound* sound = Single<ControllerSound>::Instance()) (sound->*effect)();
}
