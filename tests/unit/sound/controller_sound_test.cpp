#include "sound/controller_sound.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio.h"
#include "platform/prefab.h"
#include "platform/time.h"
#include "unit/board/board_test_env.h"

namespace {

// The game's sound bank on the silent audio device, with the player record.
class SoundBank : public game_test::RecordTest {
 protected:
  SoundBank() {
    audio = engine().AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
    bank = scene().Add(pf::BuildPrefab("Game/Sound"))->GetComponent<ControllerSound>();
    bank->LoadFile();
  }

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
  std::vector<const ControllerSound::Clip*> clips = {
      &bank->button,    &bank->buttonPlay, &bank->btnbuy,  &bank->ball,
      &bank->block,     &bank->ballAdd,    &bank->destroy, &bank->random,
      &bank->countdown, &bank->levelup,    &bank->coin,    &bank->BGM};
  ASSERT_EQ(bank->ballSteps.size(), 4u);
  for (const ControllerSound::Clip& step : bank->ballSteps) clips.push_back(&step);
  std::vector<const pf::AudioSource*> sources;
  for (const ControllerSound::Clip* clip : clips) {
    ASSERT_NE(*clip, nullptr);
    const pf::AudioSource* source = bank->SourceOf(*clip);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, *clip);
    EXPECT_EQ(std::count(sources.begin(), sources.end(), source), 0);
    sources.push_back(source);
  }
  EXPECT_EQ(bank->gameObject().GetComponents<pf::AudioSource>().size(), 16u);
  EXPECT_GE(bank->BGM->length(), 30.0f);
}

TEST_F(SoundBank, PlaysAnEffectFromItsBeginningAndDifferentEffectsTogether) {
  bank->PlayMoneyAdd();
  Frames(2, 0.01);  // the coin lasts 0.2 s
  EXPECT_GT(bank->SourceOf(bank->coin)->time(), 0.0f);
  bank->PlayMoneyAdd();  // a second coin at once restarts the clip
  EXPECT_EQ(bank->SourceOf(bank->coin)->time(), 0.0f);
  bank->PlayBallCrash();
  EXPECT_TRUE(Sounding(bank->ball));
  EXPECT_TRUE(Sounding(bank->coin));
}

// Frames of 1/60 s; the hit's step read from the clip that has just started.
class HitPitch : public SoundBank {
 protected:
  int HitStep() {
    bank->PlayBallCrash();
    for (int step = 0; step <= static_cast<int>(bank->ballSteps.size()); ++step) {
      const pf::AudioSource* source = bank->SourceOf(bank->BallHitClip(step));
      if (source->isPlaying() && source->time() == 0.0f) return step;
    }
    return -1;  // nothing started
  }
  // A hit, then one after each gap of frames.
  std::vector<int> Steps(const std::vector<int>& framesBetween) {
    std::vector<int> steps = {HitStep()};
    for (int frames : framesBetween) {
      Frames(frames, 1.0 / 60);
      steps.push_back(HitStep());
    }
    return steps;
  }
};

// The game's ramp: 5 steps, quick up to 0.15 s, back to the base from 0.5 s.
TEST_F(HitPitch, ClimbsWithQuickHitsAndFallsBackAfterAPauseInGameTime) {
  struct Case {
    const char* what;
    float timeScale;
    std::vector<int> framesBetween;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"x1: 0.05 s apart climbs to the top; 0.2 s keeps it",
       1,
       {3, 3, 3, 3, 3, 12},
       {0, 1, 2, 3, 4, 4, 4}},
      {"x1: 0.67 s falls back", 1, {1, 1, 40, 1}, {0, 1, 2, 0, 1}},
      {"x4: 0.05 s of real time is 0.2 s of game time, not quick", 4, {3, 3, 3}, {0, 0, 0, 0}},
      {"x4: a frame apart is quick", 4, {1, 1, 1}, {0, 1, 2, 3}},
      {"x4: 0.2 s of real time is a pause", 4, {1, 1, 12}, {0, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    Frames(1, 1.0);  // the last case's clips end
    pf::SetTimeScale(c.timeScale);
    bank->NewVolley();
    EXPECT_EQ(Steps(c.framesBetween), c.steps) << c.what;
  }
}

TEST_F(HitPitch, PlaysTheStepsClipsFromBallUpwardAndTheTopOneBeyond) {
  EXPECT_EQ(bank->BallHitClip(0), bank->ball);
  for (std::size_t i = 0; i < bank->ballSteps.size(); ++i)
    EXPECT_EQ(bank->BallHitClip(static_cast<int>(i) + 1), bank->ballSteps[i]);
  EXPECT_EQ(bank->BallHitClip(99), bank->ballSteps.back());
  EXPECT_EQ(bank->ballSteps.front()->name(), "Sounds/ball_hit_up1");
}

TEST_F(HitPitch, ANewVolleyStartsAtTheBase) {
  EXPECT_EQ(Steps({1, 1}), (std::vector<int>{0, 1, 2}));
  bank->NewVolley();
  EXPECT_EQ(HitStep(), 0);
}

TEST_F(HitPitch, WithEffectsOffNothingSoundsAtAnyStep) {
  record->SetSound(false);
  EXPECT_EQ(Steps({1, 1}), (std::vector<int>{-1, -1, -1}));
}

TEST_F(SoundBank, EveryShortcutPlaysItsOwnClip) {
  // Plain functions rather than member-function pointers: GCC 12's UBSan
  // misreports calls through a table of those as misaligned.
  struct Case {
    void (*play)(ControllerSound&);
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
    EXPECT_EQ(audio->PlayingClipNames(), (std::vector<std::string>{(bank->*c.clip)->name()}));
    bank->SourceOf(bank->*c.clip)->Stop();
  }
}

TEST_F(SoundBank, WithEffectsOffPlaysNoEffectButTheMusic) {
  bank->Sound();
  EXPECT_FALSE(record->Sound());
  EXPECT_EQ(prefs().GetInt("sound", -1), 0);
  bank->PlayBreak();
  bank->PlayBg();
  EXPECT_EQ(audio->PlayingClipNames(), (std::vector<std::string>{bank->BGM->name()}));
  EXPECT_TRUE(bank->SourceOf(bank->BGM)->loop);
}

TEST_F(SoundBank, TurningEffectsOffDoesNotCutOneAlreadySounding) {
  bank->PlayLevelup();
  bank->Sound();
  EXPECT_TRUE(Sounding(bank->levelup));
}

TEST_F(SoundBank, WithTheMasterSwitchOffNothingSounds) {
  record->musicSound = false;
  bank->PlayButtonDown();
  bank->PlayBg();
  bank->GoOnBg();
  EXPECT_TRUE(audio->PlayingClipNames().empty());
}

TEST_F(SoundBank, TurningMusicOnOutsideAGameOnlySwitchesIt) {
  record->SetMusic(false);
  record->SetMGameState(GameState::Start);
  bank->Music();
  EXPECT_TRUE(record->Music());
  EXPECT_EQ(prefs().GetInt("music", -1), 1);
  EXPECT_FALSE(Sounding(bank->BGM));
}

TEST_F(SoundBank, TurningMusicOnFromThePauseScreenStartsItFromTheBeginning) {
  bank->PlayBg();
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
  for (GameState state : {GameState::InGame, GameState::GamePause, GameState::Start}) {
    record->SetMusic(true);
    record->SetMGameState(state);
    bank->PlayBg();
    bank->Music();
    EXPECT_FALSE(Sounding(bank->BGM)) << static_cast<int>(state);
    EXPECT_FALSE(bank->SourceOf(bank->BGM)->isPaused());
    EXPECT_EQ(prefs().GetInt("music", -1), 0);
  }
}

TEST_F(SoundBank, AfterAnAdResumesTheMusicWherePausedOnlyWithMusicOn) {
  bank->PlayBg();
  Frames(5);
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
  bank->PauseBg();
  EXPECT_FALSE(bank->SourceOf(bank->BGM)->isPaused());
  bank->PlayBg();
  bank->StopBg();
  EXPECT_FALSE(Sounding(bank->BGM));
}

TEST_F(SoundBank, SkipsClipsThatAreNotSet) {
  auto* bare = scene().CreateObject("bare")->AddComponent<ControllerSound>();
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
