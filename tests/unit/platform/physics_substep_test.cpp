// Continuous collision off, sub-steps on: fast bodies still stop at what
// they hit, and a force added once still acts over exactly one fixed step.
#include <gtest/gtest.h>

#include "tests/unit/platform/physics_test_world.h"

namespace {

using physics_test::PhysicsWorld;

pf::PhysicsSettings SubSteps() {
  pf::PhysicsSettings s;
  s.continuousCollision = false;
  s.maxStepTravel = 0.05f;
  return s;
}

class PhysicsSubSteps : public PhysicsWorld {
 protected:
  PhysicsSubSteps() : PhysicsWorld(SubSteps()) {}
};

TEST_F(PhysicsSubSteps, AFastBallStopsAtAWallThinnerThanOneStepOfItsFlight) {
  // 30 units/s: 0.6 units per fixed step, through a wall 0.1 thick, ball radius 0.1.
  pf::GameObject* ball = Ball("ball", {0, 0}, 0.1f);
  Shape(ball).bounciness = 0;
  pf::GameObject* wall = Wall("wall", {2, 0}, {0.1f, 4});
  wall->AddComponent<physics_test::ContactRecorder>();
  Body(ball).SetVelocity({30, 0});
  Step(20);
  EXPECT_LT(ball->position().x, 2 - 0.05f) << "the ball went through the wall";
  EXPECT_FALSE(journal().empty()) << "the hit was not reported";
}

TEST_F(PhysicsSubSteps, AForceAddedOnceActsOverOneWholeFixedStep) {
  pf::GameObject* ball = Ball("ball", {0, 0});
  Body(ball).mass = 2;
  Step();
  Body(ball).AddForce({400, 0});  // Δv = F × 0.02 / m = 4 units/s, over several sub-steps
  Step();
  EXPECT_NEAR(Body(ball).velocity().x, 4, 1e-4);
  Step();
  EXPECT_NEAR(Body(ball).velocity().x, 4, 1e-4) << "the force acted again in the next step";
}

}  // namespace
