#pragma once
// The sound bank: the game's clips, one audio source per clip, short effects
// on request, the looping background music, and the music and effect
// switches of the player record (music, sound, and the master musicSound).
// One per scene: Single<ControllerSound>::Instance(). A clip left unset is
// skipped by every operation.
#include <map>
#include <memory>

#include "core/single.h"
#include "platform/audio.h"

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
  }

  // Once at start-up: an audio source for every clip that is set.
  void LoadFile();
  // From the beginning, when the effects and the master switch are on.
  void PlaySound(const Clip& name);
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
  void PlayBallCrash() { PlaySound(ball); }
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
};

// Plays one of the effects above when the scene has a sound controller; a
// scene without one (a test, the bootstrap) stays silent.
inline void PlayEffect(void (ControllerSound::*effect)()) {
  if (ControllerSound* sound = Single<ControllerSound>::Instance()) (sound->*effect)();
}
