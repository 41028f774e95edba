// Many balls launched at once on a late board with the game's physics
// settings (sub-steps instead of continuous collision): none leaves the field
// and none gets its centre inside a solid block, at any step. The short form
// of bench_storm's tunnelling check; the time scale sets only how many of
// these fixed steps a frame runs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

constexpr int kLevel = 300;
constexpr int kBalls = 300;
constexpr int kSteps = 400;
// The field's inner faces: side walls at 0.5 and 7.5, the ceiling at 8.5,
// the ground's top at 0.51.
constexpr float kLeft = 0.5f, kRight = 7.5f, kCeiling = 8.5f, kGround = 0.51f;

// The centre lies in (or on) a solid static collider.
bool InsideSolid(pf::Vec2 p) {
  for (const pf::RaycastHit2D& hit : pf::Physics2D::RaycastAll(p, {1, 0}, 1e-4f))
    if (hit.distance == 0 && !hit.collider->isTrigger && !hit.collider->attachedRigidbody())
      return true;
  return false;
}

class StormTest : public VolleySceneTest {
 protected:
  void FillLateBoard() {
    StaticData::Level = kLevel - StaticData::CubeBoxY;
    for (int row = 0; row < StaticData::CubeBoxY; ++row) board->StepBoard();
    board->ClearRow(0);
  }

  // Every ball of the volley at a free place in the field, launched upward
  // at a random angle with the force of a shot.
  void LaunchAtOnce() {
    StaticData::PlayerBalls = kBalls;
    volley->LoadBalls();
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> x(0.6f, 7.4f), y(1.7f, 8.4f), angle(20, 160);
    for (LittleBall* ball : volley->lstFireBall) {
      pf::Vec2 at;
      do at = {x(random), y(random)};
      while (InsideSolid(at) || InsideSolid(at + pf::Vec2{ball->radius, 0}) ||
             InsideSolid(at - pf::Vec2{ball->radius, 0}) ||
             InsideSolid(at + pf::Vec2{0, ball->radius}) ||
             InsideSolid(at - pf::Vec2{0, ball->radius}));
      ball->collider->SetEnabled(true);
      ball->gameObject().SetActive(true);
      ball->gameObject().SetPosition({at.x, at.y, 0});
      const float a = angle(random) * pf::kDegToRad;
      ball->Shoot(pf::Vec2{std::cos(a), std::sin(a)} * StaticData::launchForce);
    }
  }

  // The first ball in flight outside the field or inside a block, or "".
  std::string Fault() const {
    for (const LittleBall* ball : volley->lstFireBall) {
      if (!ball->collider->simulated() || ball->body->IsSleeping()) continue;
      const pf::Vec3 p = ball->gameObject().position();
      const std::string where = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
      if (p.x < kLeft || p.x > kRight || p.y < kGround || p.y > kCeiling)
        return "a ball left the field at " + where;
      if (InsideSolid({p.x, p.y})) return "a ball is inside a block at " + where;
    }
    return "";
  }
};

TEST_F(StormTest, BallsLaunchedAtOnceOnALateBoardStayInsideTheFieldAndOutOfEveryBlock) {
  BuildScene();
  StartNewGame();
  FillLateBoard();
  LaunchAtOnce();
  int landed = 0;
  for (int step = 0; step < kSteps; ++step) {
    physics->FixedStep(pf::kFixedDeltaTime);
    const std::string fault = Fault();
    ASSERT_EQ(fault, "") << "after step " << step;
  }
  for (const LittleBall* ball : volley->lstFireBall) landed += ball->body->IsSleeping();
  EXPECT_GT(landed, 0) << "no ball came down in " << kSteps << " steps: the storm never flew";
}

}  // namespace
