// The turn starts every volley's hit sound at its base pitch.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "sound/controller_sound.h"
#include "unit/balls/volley_scene_env.h"
#include "unit/board/board_test_env.h"

namespace {

class VolleyHitPitch : public game_test::VolleySceneTest {
 protected:
  void SetUp() override {
    engine().AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
    BuildPlayField();
    bank = scene().Add(pf::BuildPrefab("Game/Sound"))->GetComponent<ControllerSound>();
    bank->LoadFile();
    StartNewGame();
  }
  bool JustStarted(int step) const {
    const pf::AudioSource* source = bank->SourceOf(bank->BallHitClip(step));
    return source->isPlaying() && source->time() == 0.0f;
  }

  board_test::BoardSinglesReset singles;
  ControllerSound* bank = nullptr;
};

}  // namespace

// A frame between hits: only the clip of the latest one is at its start.
TEST_F(VolleyHitPitch, FiringAVolleyBringsTheHitBackToItsBasePitch) {
  for (int i = 0; i < 3; ++i) {  // the last volley's quick hits
    Frame();
    bank->PlayBallCrash();
  }
  ASSERT_TRUE(JustStarted(2));
  Frame();
  Fire({1, 2});
  bank->PlayBallCrash();  // as quick, but the first of the new volley
  EXPECT_TRUE(JustStarted(0));
  EXPECT_FALSE(JustStarted(3));
}
