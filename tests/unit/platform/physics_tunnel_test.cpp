// A fast small ball in a box of thin walls must stay inside, bouncing, for a
// long game's worth of steps.
#include "tests/unit/platform/physics_test_world.h"

using namespace pf;
using physics_test::PhysicsWorld;

namespace {

class FastBall : public PhysicsWorld {
 protected:
  // Inner half extents of the box, measured from its centre at the origin.
  static constexpr float kHalfWidth = 3.5f, kHalfHeight = 4, kWall = 0.05f;
  void WalledBox() {
    // The wall's centre lies half a thickness outside, at 3.525, so its inner face is exactly at
    // 3.5; the extra 2 * kWall of length closes the corners.
    Wall("left", {-kHalfWidth - kWall / 2, 0}, {kWall, 2 * kHalfHeight + 2 * kWall});
    Wall("right", {kHalfWidth + kWall / 2, 0}, {kWall, 2 * kHalfHeight + 2 * kWall});
    Wall("bottom", {0, -kHalfHeight - kWall / 2}, {2 * kHalfWidth + 2 * kWall, kWall});
    Wall("top", {0, kHalfHeight + kWall / 2}, {2 * kHalfWidth + 2 * kWall, kWall});
  }
};

}  // namespace

TEST_F(FastBall, NeverPassesThroughAThinWallIn10000Steps) {
  WalledBox();
  GameObject* ball = Ball("ball", {0.3f, -1}, 0.1f);
  Shape(ball).bounciness = 1;
  Body(ball).SetVelocity(Vec2{0.37f, 1}.Normalized() * 24);
  int escapedAt = -1;
  float slowest = 1e9f;
  // Stops at the first escape, so the reported step is the one where it happened.
  for (int i = 0; i < 10000 && escapedAt < 0; ++i) {
    Step();
    Vec3 p = ball->position();
    if (std::fabs(p.x) > kHalfWidth || std::fabs(p.y) > kHalfHeight) escapedAt = i;
    slowest = std::min(slowest, Body(ball).velocity().Length());
  }
  EXPECT_EQ(escapedAt, -1) << "out of the box at step " << escapedAt;
  // Catches a ball that stays inside only because it lost its launch speed of 24.
  EXPECT_GT(slowest, 16) << "the ball must keep flying fast";
}
