// The phase of the turn: a turn ends once, a recall is taken only while
// balls are out, and every way into aiming starts the turn afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

class TurnPhaseTest : public VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    StartNewGame();
    board->ReSet();  // nothing but the walls in the way
  }
  bool RunUntilPhase(TurnPhase phase, int frames = 1200) {
    return RunUntil([&] { return turn->phase() == phase; }, frames);
  }
};

TEST_F(TurnPhaseTest, ATurnRunsFromAimingThroughTheVolleyAndTheReturnToTheBoardStep) {
  EXPECT_EQ(turn->phase(), TurnPhase::Aiming);
  EXPECT_TRUE(StaticData::CanShot);
  Fire({0, 1});
  EXPECT_EQ(turn->phase(), TurnPhase::Volley);
  EXPECT_FALSE(StaticData::CanShot);
  ASSERT_TRUE(RunUntilPhase(TurnPhase::Returning));
  EXPECT_FALSE(StaticData::CanShot);
  ASSERT_TRUE(RunUntilPhase(TurnPhase::BoardStep));
  EXPECT_FALSE(StaticData::CanShot);
  ASSERT_TRUE(RunUntilPhase(TurnPhase::Aiming));
  EXPECT_TRUE(StaticData::CanShot);
}

// The landing window: the last ball of a one-ball volley is down and the
// return has begun, exactly when players tap the recall. Taken then, it
// began a second end of the turn: two board steps, level +2.
TEST_F(TurnPhaseTest, ARecallOnceTheLastBallIsDownIsRefusedAndTheTurnEndsOnce) {
  const int level = StaticData::Level;
  Fire({1, 3});
  ASSERT_TRUE(RunUntil([] { return StaticData::PlayerBallOnGround == 1; }, 1200));
  ASSERT_EQ(turn->phase(), TurnPhase::Returning);
  EXPECT_FALSE(turn->Collected());
  EXPECT_FALSE(StaticData::Collected);
  ASSERT_TRUE(RunUntilPhase(TurnPhase::Aiming));
  Run(2);
  EXPECT_EQ(StaticData::Level, level + 1);
  EXPECT_EQ(StaticData::TotalLevel, 1);
}

TEST_F(TurnPhaseTest, ARecallIsTakenOnlyWhileBallsAreOut) {
  struct Case {
    const char* when;
    std::function<void()> reach;
    bool taken;
  };
  const Case cases[] = {
      {"aiming", [] {}, false},
      {"balls out",
       [&] {
         Fire({1, 3});
         Frames(3);
       },
       true},
      {"every ball down",
       [&] {
         Fire({1, 3});
         RunUntil([] { return StaticData::PlayerBallOnGround == 1; }, 1200);
       },
       false},
      {"board step",
       [&] {
         Fire({1, 3});
         RunUntilPhase(TurnPhase::BoardStep);
       },
       false},
      {"continue offer", [&] { turn->ShowRelifeView(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    turn->ReGame();
    board->ReSet();
    c.reach();
    const TurnPhase before = turn->phase();
    EXPECT_EQ(turn->Collected(), c.taken);
    EXPECT_EQ(StaticData::Collected, c.taken);
    EXPECT_EQ(turn->phase(), c.taken ? TurnPhase::Returning : before);
  }
}

// Left set by a restart while an extra ball fell, hasBallAdd kept every
// later turn waiting for a ball that no longer existed.
TEST_F(TurnPhaseTest, EveryWayIntoAimingClearsTheFlagsOfTheTurnBefore) {
  struct Case {
    const char* way;
    std::function<void()> enter;
  };
  const Case ways[] = {
      {"restart from the pause pop-up",
       [&] {
         turn->mPauseGame(true);
         turn->mPauseGame(false);
         turn->ReGame();
       }},
      {"home, then start",
       [&] {
         turn->MainGameView();
         turn->mStartGame();
       }},
      {"continue",
       [&] {
         turn->ShowRelifeView();
         turn->RelifeSucceeded();
       }},
  };
  for (const Case& c : ways) {
    SCOPED_TRACE(c.way);
    turn->ReGame();
    board->ReSet();
    StaticData::PlayerBalls = 3;
    Fire({1, 3});
    Frames(3);
    volley->OnBallA({3, 5, 0});  // an extra ball is falling
    turn->OnVideoOfferTaken({3, 5, 0});
    ASSERT_TRUE(turn->hasBallAdd);

    c.enter();

    ASSERT_EQ(turn->phase(), TurnPhase::Aiming);
    EXPECT_FALSE(turn->hasBallAdd);
    EXPECT_FALSE(turn->showVideoAD);
    EXPECT_FALSE(turn->showBall);
    EXPECT_FALSE(turn->StartMoveDown);
    EXPECT_FALSE(StaticData::Collected);
    EXPECT_TRUE(turn->lstBallMove.empty());
    EXPECT_TRUE(turn->lstBallDownMove.empty());
    const int level = StaticData::Level;
    Fire({-1, 3});
    ASSERT_TRUE(RunUntilPhase(TurnPhase::Aiming, 3000)) << "the next turn never ended";
    EXPECT_EQ(StaticData::Level, level + 1);
  }
}

// A pause as the last ball glides home holds the turn instead of ending the
// end-of-turn routine for good.
TEST_F(TurnPhaseTest, APauseDuringTheReturnHoldsTheTurnUntilTheGameResumes) {
  const int level = StaticData::Level;
  Fire({1, 3});
  ASSERT_TRUE(RunUntilPhase(TurnPhase::Returning));
  turn->mPauseGame(true);
  Run(3);
  EXPECT_EQ(turn->phase(), TurnPhase::Returning);
  turn->mPauseGame(false);
  ASSERT_TRUE(RunUntilPhase(TurnPhase::Aiming));
  EXPECT_EQ(StaticData::Level, level + 1);
}

TEST_F(TurnPhaseTest, AGameEndsOnceAndOnlyFromTheContinueOffer) {
  StaticData::Level = 9;
  record->SetMoney(0);
  turn->GameOver();  // no offer open
  EXPECT_EQ(record->MGameState(), GameState::InGame);
  EXPECT_EQ(record->Money(), 0);
  turn->ShowRelifeView();
  EXPECT_EQ(turn->phase(), TurnPhase::ContinueOffer);
  EXPECT_FALSE(StaticData::CanShot);
  turn->GameOver();
  turn->GameOver();
  turn->RelifeSucceeded();  // too late
  EXPECT_EQ(turn->phase(), TurnPhase::Over);
  EXPECT_EQ(record->MGameState(), GameState::GameOver);
  EXPECT_EQ(record->Money(), 9);
}

}  // namespace
