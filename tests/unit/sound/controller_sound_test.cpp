/*
 * Checks which clips the game's sound bank plays, where in the clip they start, and what the
 * effect, music and master switches let through. The fixture builds the sound prefab and runs
 * LoadFile, which gives the clips the sources that SourceOf later finds, so it comes before any
 * play call. Tests then call the bank and read either one source or the audio system's list of
 * sounding clips, and they step the engine when playback has to move on. The switches live in the
 * shared record, so a test may set them there directly or toggle them through the bank.
 */
#include "sound/controller_sound.h"

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/prefab.h"
#include "unit/board/board_test_env.h"

namespace {

// The game's sound bank on the silent audio device, with the player record.
class SoundBank : public game_test::RecordTest {
 protected:
  // Members are constructed before this body runs, so the singles reset and the assets declared
  // below are in place when the prefab is built.
  SoundBank() {
    audio = engine().AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
    bank = scene().Add(pf::BuildPrefab("Game/Sound"))->GetComponent<ControllerSound>();
    bank->LoadFile();
  }

  // The source is dereferenced unchecked, so the clip must be one that LoadFile has seen; for an
  // unset clip SourceOf gives null.
  bool Sounding(const ControllerSound::Clip& clip) { return bank->SourceOf(clip)->isPlaying(); }
  void Frames(int n, double seconds = 0.1) {
    for (int i = 0; i < n; ++i) engine().Step(seconds);
  }

  board_test::BoardSinglesReset singles;
  board_test::GameAssets assets;
  pf::AudioSystem* audio = nullptr;
  ControllerSound* bank = nullptr;
};

}  // namespace

TEST_F(SoundBank, GivesEveryClipItsOwnSource) {
  std::vector<const pf::AudioSource*> sources;
  for (const ControllerSound::Clip* clip :
       {&bank->button, &bank->buttonPlay, &bank->btnbuy, &bank->ball, &bank->block, &bank->ballAdd,
        &bank->destroy, &bank->random, &bank->countdown, &bank->levelup, &bank->coin, &bank->BGM}) {
    ASSERT_NE(*clip, nullptr);
    const pf::AudioSource* source = bank->SourceOf(*clip);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, *clip);
    // The source must not be in the list yet, which proves that no two of the clips share one.
    EXPECT_EQ(std::count(sources.begin(), sources.end(), source), 0);
    sources.push_back(source);
  }
  // Together with the loop above, exactly 12 shows that LoadFile adds no source beyond one for
  // each clip.
  EXPECT_EQ(bank->gameObject().GetComponents<pf::AudioSource>().size(), 12u);
  EXPECT_GE(bank->BGM->length(), 30.0f);
}

TEST_F(SoundBank, PlaysAnEffectFromItsBeginningAndDifferentEffectsTogether) {
  bank->PlayBallCrash();
  // Two steps of 0.01 s stay inside the hit; a single default step of 0.1 s would run past its
  // end.
  Frames(2, 0.01);  // the hit lasts 0.05 s
  EXPECT_GT(bank->SourceOf(bank->ball)->time(), 0.0f);
  bank->PlayBallCrash();  // a second hit at once restarts the clip
  EXPECT_EQ(bank->SourceOf(bank->ball)->time(), 0.0f);
  bank->PlayMoneyAdd();
  EXPECT_TRUE(Sounding(bank->ball));
  EXPECT_TRUE(Sounding(bank->coin));
}

TEST_F(SoundBank, EveryShortcutPlaysItsOwnClip) {
  // Plain functions rather than member-function pointers: GCC 12's UBSan
  // misreports calls through a table of those as misaligned.
  struct Case {
    void (*play)(ControllerSound&);
    // A pointer to a data member, so the clip is read from the bank under test when the case runs.
    ControllerSound::Clip ControllerSound::*clip;
  };
  const Case cases[] = {
      {[](ControllerSound& b) { b.PlayButtonDown(); }, &ControllerSound::button},
      {[](ControllerSound& b) { b.PlayButtonStart(); }, &ControllerSound::buttonPlay},
      {[](ControllerSound& b) { b.PlayBuy(); }, &ControllerSound::btnbuy},
      {[](ControllerSound& b) { b.PlayBallCrash(); }, &ControllerSound::ball},
      {[](ControllerSound& b) { b.PlayBreak(); }, &ControllerSound::block},
      {[](ControllerSound& b) { b.PlayBallAdd(); }, &ControllerSound::ballAdd},
      {[](ControllerSound& b) { b.PlayDestroyXY(); }, &ControllerSound::destroy},
      {[](ControllerSound& b) { b.PlayRandom(); }, &ControllerSound::random},
      {[](ControllerSound& b) { b.PlayCountDown(); }, &ControllerSound::countdown},
      {[](ControllerSound& b) { b.PlayLevelup(); }, &ControllerSound::levelup},
      {[](ControllerSound& b) { b.PlayMoneyAdd(); }, &ControllerSound::coin},
  };
  for (const Case& c : cases) {
    c.play(*bank);
    // Comparing the whole list catches an extra sound as well as a wrong one.
    EXPECT_EQ(audio->PlayingClipNames(), (std::vector<std::string>{(bank->*c.clip)->name()}));
    // Without this stop the clip could still be listed when the next case compares.
    bank->SourceOf(bank->*c.clip)->Stop();
  }
}

TEST_F(SoundBank, WithEffectsOffPlaysNoEffectButTheMusic) {
  // Sound toggles the switch, which starts out on. The fallback of -1 below tells a stored 0 from
  // a key that was never written.
  bank->Sound();
  EXPECT_FALSE(record->Sound());
  EXPECT_EQ(prefs().GetInt("sound", -1), 0);
  bank->PlayBreak();
  bank->PlayBg();
  EXPECT_EQ(audio->PlayingClipNames(), (std::vector<std::string>{bank->BGM->name()}));
  EXPECT_TRUE(bank->SourceOf(bank->BGM)->loop);
}

// The effects switch decides whether a new effect may start; it does not reach into sources that
// are already playing.
TEST_F(SoundBank, TurningEffectsOffDoesNotCutOneAlreadySounding) {
  bank->PlayLevelup();
  bank->Sound();
  EXPECT_TRUE(Sounding(bank->levelup));
}

TEST_F(SoundBank, WithTheMasterSwitchOffNothingSounds) {
  // The effect and music switches are left alone, so this flag by itself holds back effects, the
  // start of the music and its resumption.
  record->musicSound = false;
  bank->PlayButtonDown();
  bank->PlayBg();
  bank->GoOnBg();
  EXPECT_TRUE(audio->PlayingClipNames().empty());
}

TEST_F(SoundBank, TurningMusicOnOutsideAGameOnlySwitchesIt) {
  // Music toggles too, so it is set to off first to make the call below turn it on.
  record->SetMusic(false);
  record->SetMGameState(GameState::Start);
  bank->Music();
  EXPECT_TRUE(record->Music());
  EXPECT_EQ(prefs().GetInt("music", -1), 1);
  EXPECT_FALSE(Sounding(bank->BGM));
}

TEST_F(SoundBank, TurningMusicOnFromThePauseScreenStartsItFromTheBeginning) {
  bank->PlayBg();
  // This moves the music 0.3 s in, so a time of 0 at the end means a fresh start and not a resumed
  // one.
  Frames(3);
  bank->Music();  // off
  bank->Music();  // on, but not paused: stays silent
  EXPECT_FALSE(Sounding(bank->BGM));
  record->SetMGameState(GameState::GamePause);
  bank->Music();  // off
  bank->Music();  // on from the pause screen
  EXPECT_TRUE(Sounding(bank->BGM));
  EXPECT_EQ(bank->SourceOf(bank->BGM)->time(), 0.0f);
}

TEST_F(SoundBank, TurningMusicOffStopsItAtOnceAnywhere) {
  // Turning the music on depends on the game state, as the tests above show; turning it off must
  // work the same in all three of these states.
  for (GameState state : {GameState::InGame, GameState::GamePause, GameState::Start}) {
    record->SetMusic(true);
    record->SetMGameState(state);
    bank->PlayBg();
    bank->Music();
    EXPECT_FALSE(Sounding(bank->BGM)) << static_cast<int>(state);
    // The source is stopped, not paused, so no place in the music is kept for a later resume.
    EXPECT_FALSE(bank->SourceOf(bank->BGM)->isPaused());
    EXPECT_EQ(prefs().GetInt("music", -1), 0);
  }
}

TEST_F(SoundBank, AfterAnAdResumesTheMusicWherePausedOnlyWithMusicOn) {
  bank->PlayBg();
  Frames(5);
  // Pausing keeps the position: the half second stepped after it must not move the time, and
  // resuming goes on from that same value.
  bank->MusicSound(false);
  const float pausedAt = bank->SourceOf(bank->BGM)->time();
  EXPECT_TRUE(bank->SourceOf(bank->BGM)->isPaused());
  Frames(5);
  bank->MusicSound(true);
  EXPECT_TRUE(Sounding(bank->BGM));
  EXPECT_FLOAT_EQ(bank->SourceOf(bank->BGM)->time(), pausedAt);

  bank->MusicSound(false);
  record->SetMusic(false);  // switched off by the record, as a hand-edited store would
  bank->MusicSound(true);
  EXPECT_TRUE(bank->SourceOf(bank->BGM)->isPaused());
}

TEST_F(SoundBank, StopAndPauseLeaveMusicThatIsNotPlayingAlone) {
  bank->StopBg();
  // Pausing a silent source must not mark it as paused, or a later resume could start music that
  // nobody had playing.
  bank->PauseBg();
  EXPECT_FALSE(bank->SourceOf(bank->BGM)->isPaused());
  bank->PlayBg();
  bank->StopBg();
  EXPECT_FALSE(Sounding(bank->BGM));
}

TEST_F(SoundBank, SkipsClipsThatAreNotSet) {
  auto* bare = scene().CreateObject("bare")->AddComponent<ControllerSound>();
  // Just one of the clip fields is set, so LoadFile makes one source, and the calls for the ball
  // and the music must pass over null clips without harm.
  bare->coin = bank->coin;
  bare->LoadFile();
  EXPECT_EQ(bare->gameObject().GetComponents<pf::AudioSource>().size(), 1u);
  bare->PlayBallCrash();
  bare->PlayBg();
  bare->StopBg();
  bare->MusicSound(false);
  bare->MusicSound(true);
  bare->PlayMoneyAdd();
  EXPECT_TRUE(bare->SourceOf(bare->coin)->isPlaying());
  EXPECT_EQ(bare->SourceOf(bare->ball), nullptr);
}

// Sources belong to clips, not to fields. With the same clip in ball and block, LoadFile makes one
// source and logs a warning, and playing the block sound is seen on the ball's source.
TEST_F(SoundBank, AClipSetInTwoFieldsSharesOneSource) {
  auto* twice = scene().CreateObject("twice")->AddComponent<ControllerSound>();
  twice->ball = bank->ball;
  twice->block = bank->ball;
  twice->LoadFile();
  EXPECT_EQ(twice->gameObject().GetComponents<pf::AudioSource>().size(), 1u);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Warning, "is set in two fields"));
  twice->PlayBreak();
  EXPECT_TRUE(twice->SourceOf(twice->ball)->isPlaying());
}
