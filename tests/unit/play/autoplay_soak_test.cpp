// Turns fired by the built-in player through the real input path at each
// speed step, with real physics on the real board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/random.h"
#include "play/autoplay.h"
#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

// The inner faces of the field: side walls at 0.5 and 7.5, the ceiling at
// 8.5, the ground at 0.51. A ball may sink into a surface by what it moves
// in one sub-step ("maxStepTravel" 0.09 in assets/physics.json), never by
// its radius.
constexpr float kLeft = 0.5f, kRight = 7.5f, kCeiling = 8.5f, kGround = 0.51f;
constexpr float kSink = 0.095f;
constexpr float kBlockHalf = 0.46f;  // a square block's collider
constexpr int kFramesPerTurn = 20000;

struct Soak {
  float speed;
  int turns;
};

class AutoplaySoakTest : public VolleySceneTest, public ::testing::WithParamInterface<Soak> {
 protected:
  // Every ball in play lies inside the field and outside every square block.
  std::string FieldFault() const {
    for (LittleBall* ball : volley->lstFireBall) {
      if (!ball->gameObject().activeInHierarchy() || !ball->collider->enabled()) continue;
      const pf::Vec3 p = ball->gameObject().position();
      const float r = ball->radius - kSink;
      std::ostringstream where;
      where << "(" << p.x << ", " << p.y << ")";
      if (p.x < kLeft + r || p.x > kRight - r || p.y < kGround + r || p.y > kCeiling - r)
        return "a ball left the field at " + where.str();
      for (int x = 0; x < StaticData::CubeBoxX; ++x)
        for (int y = 0; y < StaticData::CubeBoxY; ++y) {
          if (board->Cell(x, y)->MBlockType() != BlockType::block) continue;
          if (std::fabs(p.x - (1 + x)) < kBlockHalf && std::fabs(p.y - (1 + y)) < kBlockHalf)
            return "a ball is inside the block at " + std::to_string(x) + "," + std::to_string(y) +
                   ": " + where.str();
        }
    }
    return "";
  }

  // What the continue screen does after a paid continue.
  void Continue() { turn->RelifeSucceeded(); }
};

TEST_P(AutoplaySoakTest, EveryTurnEndsWithEveryBallDownInsideTheFieldAndTheLevelOneHigher) {
  pf::SeedRandom(20261223);
  BuildScene();
  StartNewGame();
  EnableAutoplay();
  float leftmost = kRight, rightmost = kLeft;
  int continues = 0;
  for (int t = 0; t < GetParam().turns; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    const int level = StaticData::Level;
    ASSERT_TRUE(RunUntil([] { return !StaticData::CanShot; }, 30)) << "autoplay did not fire";
    turn->TimeScale(GetParam().speed);  // the speed button
    const int fired = StaticData::PlayerBallsFire;
    std::string fault;
    const bool ended = RunUntil(
        [&] {
          if (fault.empty()) fault = FieldFault();
          return StaticData::CanShot || record->mGameState == GameState::GameRelife;
        },
        kFramesPerTurn);
    ASSERT_TRUE(ended) << "the turn never ended";
    ASSERT_EQ(fault, "");
    EXPECT_EQ(StaticData::Level, level + 1);
    EXPECT_EQ(StaticData::PlayerBallOnGround, fired);
    if (record->mGameState == GameState::GameRelife) {
      ++continues;
      Continue();
    }
    ASSERT_TRUE(StaticData::CanShot);
    int shown = 0;
    for (LittleBall* ball : volley->lstFireBall) {
      if (ball->gameObject().activeInHierarchy()) ++shown;
      EXPECT_LT(pf::Distance(ball->gameObject().position(), turn->StartPoint), 1e-3f);
    }
    EXPECT_LE(shown, 3);  // the first ball down, or the first three of a grown volley
    EXPECT_FLOAT_EQ(turn->StartPoint.y, StaticData::StartY());
    leftmost = std::min(leftmost, StaticData::StartX());
    rightmost = std::max(rightmost, StaticData::StartX());
  }
  // Launch points all over the line.
  if (GetParam().turns >= 100) {
    EXPECT_LT(leftmost, 1.5f);
    EXPECT_GT(rightmost, 6.5f);
  }
  RecordProperty("continues", continues);
  RecordProperty("balls", StaticData::PlayerBalls);
}

// Two hundred turns at the top speed; shorter runs at the other two.
INSTANTIATE_TEST_SUITE_P(Speeds, AutoplaySoakTest,
                         ::testing::Values(Soak{4, 200}, Soak{2, 30}, Soak{1, 15}),
                         [](const auto& info) {
                           return "x" + std::to_string(static_cast<int>(info.param.speed));
                         });

}  // namespace
