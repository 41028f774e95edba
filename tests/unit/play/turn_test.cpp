// A turn with real physics: landings and the launch point, the recall, the
// extra ball, and the level step's bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

// Turns played out on a board emptied of everything but its walls, so that a ball's path depends
// on the shot alone. A test sets the ball count and any pending coins, fires, then steps frames
// until a counter, flag or phase shows the moment it wants to check. The shared state is static
// (StaticData) or held by the record and the turn, and StartNewGame resets it before the board is
// emptied. The launch point begins at x = 4, which the tests use to tell a moved launch point from
// an unmoved one.
class TurnTest : public VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    StartNewGame();
    board->ReSet();  // nothing but the walls in the way
  }

  // CanShot is also true before a shot, so this means an ended turn only after a Fire that was
  // accepted. A turn that stops at the continue offer leaves it false, and RunTurn would then use
  // up its 3000 frames.
  bool TurnEnded() const { return StaticData::CanShot; }
  bool RunTurn() {
    return RunUntil([&] { return TurnEnded(); }, 3000);
  }
  int VisibleBalls() const {
    int shown = 0;
    for (LittleBall* ball : volley->lstFireBall) shown += ball->gameObject().activeInHierarchy();
    return shown;
  }
};

// Landing order: the first ball down fixes the launch point and waits there;
// every later one glides to it and disappears on arrival.
TEST_F(TurnTest, TheFirstBallDownMovesTheLaunchPointAndTheOthersGlideToIt) {
  // The count has to be set before Fire: a volley keeps the number it started with.
  StaticData::PlayerBalls = 4;
  const int level = StaticData::Level;
  Fire({1, 2});
  pf::GameObject* first = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        // A landed ball is recognised by its disabled collider, and only while the count is 1 does
        // that point to the first one down. The search therefore runs inside the wait, not after
        // it.
        if (!first && StaticData::PlayerBallOnGround == 1)
          for (LittleBall* ball : volley->lstFireBall)
            if (!ball->collider->enabled()) first = &ball->gameObject();
        return StaticData::PlayerBallOnGround == 4;
      },
      1200));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(StaticData::StartX(), 4.0f);
  EXPECT_FLOAT_EQ(first->position().x, StaticData::StartX());
  EXPECT_NEAR(first->position().y, StaticData::StartY(), 1e-4f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("startX"), StaticData::StartX());
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(StaticData::Level, level + 1);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_EQ(VisibleBalls(), 1);
  // Hidden balls are checked too, since the next volley starts from where they lie.
  for (LittleBall* ball : volley->lstFireBall)
    EXPECT_LT(pf::Distance(ball->gameObject().position(), turn->StartPoint), 1e-4f);
  EXPECT_EQ(turn->ArrowMark->position(), turn->StartPoint);
  EXPECT_EQ(turn->Balls(), 4);
  EXPECT_EQ(turn->ballcount->text, "x4");
}

TEST_F(TurnTest, AVolleyRecalledBeforeAnyLandingReturnsToTheOldLaunchPointWithOneBallShown) {
  StaticData::PlayerBalls = 5;
  const int level = StaticData::Level;
  Fire({1, 3});
  Frames(12);  // two balls out, none down yet
  // Guards the premise: a landing by now would already have moved the launch point, and x = 4
  // below would be the wrong expectation.
  ASSERT_EQ(StaticData::PlayerBallOnGround, 0);
  turn->Collected();
  ASSERT_TRUE(RunTurn());
  EXPECT_FLOAT_EQ(StaticData::StartX(), 4.0f);
  EXPECT_EQ(StaticData::Level, level + 1);
  EXPECT_EQ(VisibleBalls(), 1);
  EXPECT_FALSE(StaticData::Collected);
  for (LittleBall* ball : volley->lstFireBall)
    EXPECT_LT(pf::Distance(ball->gameObject().position(), {4, StaticData::StartY(), 0}), 1e-4f);
}

TEST_F(TurnTest, AVolleyRecalledAfterTheFirstLandingReturnsToTheNewLaunchPoint) {
  // Thirty balls keep the volley going well past the first landing, so the recall comes while
  // balls are still out and is taken.
  StaticData::PlayerBalls = 30;
  Fire({1, 2});
  ASSERT_TRUE(RunUntil([] { return StaticData::PlayerBallOnGround >= 1; }, 1200));
  const float landed = StaticData::StartX();
  ASSERT_NE(landed, 4.0f);
  turn->Collected();
  ASSERT_TRUE(RunTurn());
  EXPECT_FLOAT_EQ(StaticData::StartX(), landed);
  for (LittleBall* ball : volley->lstFireBall)
    EXPECT_LT(pf::Distance(ball->gameObject().position(), {landed, StaticData::StartY(), 0}),
              1e-4f);
  EXPECT_GE(VisibleBalls(), 1);
}

TEST_F(TurnTest, AnExtraBallDelaysTheEndOfTheTurnAndNeverMovesTheLaunchPoint) {
  StaticData::PlayerBalls = 1;
  const int level = StaticData::Level;
  // Straight up and down again, so the volley's own ball lands at x = 4. The extra ball starts at
  // x = 2, and any influence it had on the launch point would show in StartX.
  Fire({0, 1});
  volley->OnBallA({2, 6, 0});
  ASSERT_TRUE(RunUntil([] { return StaticData::PlayerBallOnGround == 1; }, 600));
  EXPECT_TRUE(turn->hasBallAdd);  // the volley is down, the extra ball still falls
  Frames(5);
  EXPECT_EQ(StaticData::Level, level);
  ASSERT_TRUE(RunUntil([&] { return !turn->hasBallAdd; }, 600));
  // The flag clearing does not raise the level in that same frame; the board step follows later.
  EXPECT_EQ(StaticData::Level, level);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(StaticData::Level, level + 1);
  EXPECT_FLOAT_EQ(StaticData::StartX(), 4.0f);
  pf::GameObject* extra = volley->lstAddBall[1];
  EXPECT_FALSE(extra->activeSelf());
  EXPECT_LT(pf::Distance(extra->position(), turn->StartPoint), 1e-4f);
}

TEST_F(TurnTest, AShotIsRefusedWhileThePlayerMayNotFire) {
  record->SetMGameState(GameState::GamePause);
  Fire({0, 1});
  EXPECT_EQ(StaticData::PlayerBallsFire, 0);
  EXPECT_TRUE(StaticData::CanShot);
  record->SetMGameState(GameState::InGame);
  StaticData::PlayerBalls = 3;
  Fire({0, 1});
  ASSERT_EQ(turn->phase(), TurnPhase::Volley);
  EXPECT_FALSE(StaticData::CanShot);
  // Raised so that a wrongly accepted second shot would show: PlayerBallsFire would become 5
  // instead of staying 3.
  StaticData::PlayerBalls = 5;
  Fire({0, 1});  // balls are out
  EXPECT_EQ(StaticData::PlayerBallsFire, 3);
}

TEST_F(TurnTest, ALandingWhileThePlayerMayAimIsIgnored) {
  ASSERT_TRUE(StaticData::CanShot);
  turn->OnVolleyBallLanded(&Ball(0));
  EXPECT_EQ(StaticData::PlayerBallOnGround, 0);
  EXPECT_FLOAT_EQ(StaticData::StartX(), 4.0f);
}

// The level reached and the best level before it, then whether the event and the screen refresh
// are expected.
struct BestLevel {
  int level, top;
  bool event, refresh;
};

class LevelStepTest : public TurnTest, public ::testing::WithParamInterface<BestLevel> {};

// Records refreshes of the in-game screen.
struct RefreshListener {
  int count = 0;
  void OnData() { ++count; }
};

TEST_P(LevelStepTest, ANewBestLevelIsReportedOnEveryFiftiethLevelOnly) {
  StaticData::Level = GetParam().level - 1;  // the board step adds the last one
  StaticData::TopLevel = GetParam().top;
  Fire({0, 1});
  ASSERT_TRUE(RunUntil([&] { return turn->phase() == TurnPhase::BoardStep; }, 1200));
  ASSERT_EQ(StaticData::Level, GetParam().level);
  // Subscribed only once the board step is reached, so its own refresh is not counted and any
  // count above 0 comes from the level step.
  RefreshListener refresh;  // the board step refreshes the screen every turn; the level step not
  hub->OnData.Subscribe(&refresh, &RefreshListener::OnData);
  ASSERT_TRUE(RunTurn());
  hub->OnData.Unsubscribe(&refresh, &RefreshListener::OnData);
  const std::vector<std::string> events = plugin.Events();
  // Exactly one event counts as sent; a duplicate report would fail the cases that expect it.
  const bool sent =
      std::count(events.begin(), events.end(), "等级" + std::to_string(GetParam().level)) == 1;
  EXPECT_EQ(sent, GetParam().event);
  EXPECT_EQ(refresh.count > 0, GetParam().refresh);
  EXPECT_EQ(StaticData::TopLevel, std::max(GetParam().level, GetParam().top));
  EXPECT_TRUE(StaticData::CanShot);
  EXPECT_EQ(prefs().GetInt("TopLevel"), StaticData::TopLevel);
}

// 50 over 49 and 100 over 99 are new bests on a multiple of 50, so both event and refresh follow.
// 51 over 50 is a new best off the multiple: refresh only. 50 over 50 merely equals the best, so
// neither.
INSTANTIATE_TEST_SUITE_P(Levels, LevelStepTest,
                         ::testing::Values(BestLevel{50, 49, true, true},
                                           BestLevel{100, 99, true, true},
                                           BestLevel{51, 50, false, true},
                                           BestLevel{50, 50, false, false}));

TEST_F(TurnTest, CoinsAndExtraBallsCaughtInAVolleyAreBookedAtTheLevelStep) {
  const int money = record->Money();
  record->MoneyTemp = 3;
  ControllerData::PlayerBallsTemp = 2;
  StaticData::PlayerBalls = 1;
  Fire({0, 1});
  ASSERT_TRUE(RunUntil([] { return StaticData::PlayerBallOnGround == 1; }, 600));
  // The last landing alone books nothing; the 3 coins stay in MoneyTemp until the level step.
  EXPECT_EQ(record->Money(), money);
  ASSERT_TRUE(RunTurn());
  EXPECT_EQ(record->Money(), money + 3);
  EXPECT_EQ(prefs().GetInt("money"), money + 3);
  EXPECT_EQ(record->MoneyInGame(), 3);
  // One ball fired plus the 2 caught.
  EXPECT_EQ(StaticData::PlayerBalls, 3);
  EXPECT_EQ(prefs().GetInt("PlayerBalls"), 3);
  EXPECT_EQ(record->MoneyTemp, 0);
  EXPECT_EQ(ControllerData::PlayerBallsTemp, 0);
  EXPECT_EQ(turn->ballcount->text, "x3");
}

TEST_F(TurnTest, TheVideoOfferItemMarksTheTurnAndReportsIt) {
  turn->OnVideoOfferTaken({3, 4, 0});
  EXPECT_TRUE(turn->showVideoAD);
  const std::vector<std::string> events = plugin.Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "视屏道具触发"), events.end());
}

TEST_F(TurnTest, TheBoardStepAtTheDeathLineOpensTheContinueOffer) {
  board->Cell(3, 1)->SetMBlockType(BlockType::block);
  // Far more life than one ball can take off, so the block is still there when the board steps.
  board->Cell(3, 1)->SetLife(100);
  StaticData::PlayerBalls = 1;
  Fire({-1, 4});
  // Waits on the game state because CanShot does not come back while the offer is open.
  ASSERT_TRUE(RunUntil([&] { return record->mGameState == GameState::GameRelife; }, 1200));
  EXPECT_FALSE(StaticData::CanShot);
}

}  // namespace
