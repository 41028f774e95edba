// A body out of the world keeps its motion, and what code does to it
// meanwhile counts when it comes back; colliders whose place changes only
// through their ancestors still follow.
#include <functional>

#include "tests/unit/platform/physics_test_world.h"

using namespace pf;
using physics_test::PhysicsWorld;

namespace {

// Checks that a rigid body taken out of the world by deactivating its object keeps its motion, and
// that calls made on it meanwhile count once it is shown. A table of cases drives one
// parameterised test, which steps, hides, steps, changes the body, shows it and steps once more.
// Separate tests hide and show with no step in between, toggle repeatedly, and move static
// colliders directly or through an ancestor. Positions and velocities are compared after fixed
// steps of 0.02 s, so a force F on mass m is expected to add F × 0.02 / m.
class HiddenBody : public PhysicsWorld {};

struct WhileHiddenCase {
  const char* what;
  std::function<void(Rigidbody2D&)> beforeHiding;
  std::function<void(Rigidbody2D&)> whileHidden;
  bool sleepingWhenShown;
  Vec2 velocityAfterOneStep;
};

class WhileHidden : public HiddenBody, public ::testing::WithParamInterface<WhileHiddenCase> {};

}  // namespace

TEST_P(WhileHidden, WhatCodeDidToTheHiddenBodyHoldsWhenItIsShown) {
  const WhileHiddenCase& c = GetParam();
  GameObject* ball = Ball("ball", {0, 0});
  Body(ball).SetVelocity({2, 0});
  Step();
  // Cases that pass nullptr leave this function empty, and calling an empty std::function throws.
  // whileHidden has no such check, so each case must supply one, even if it does nothing.
  if (c.beforeHiding) c.beforeHiding(Body(ball));
  ball->SetActive(false);
  Step(3);
  c.whileHidden(Body(ball));
  // The sleep state is compared both before and after showing, so a body that changes state merely
  // by being shown fails the second check.
  EXPECT_EQ(Body(ball).IsSleeping(), c.sleepingWhenShown) << c.what << ", while hidden";
  ball->SetActive(true);
  EXPECT_EQ(Body(ball).IsSleeping(), c.sleepingWhenShown) << c.what;
  Step();
  EXPECT_NEAR(Body(ball).velocity().x, c.velocityAfterOneStep.x, 1e-4f) << c.what;
  EXPECT_NEAR(Body(ball).velocity().y, c.velocityAfterOneStep.y, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WhileHidden,
    ::testing::Values(
        WhileHiddenCase{"nothing", nullptr, [](Rigidbody2D&) {}, false, {2, 0}},
        WhileHiddenCase{"a new velocity",
                        nullptr,
                        [](Rigidbody2D& rb) {
                          rb.SetVelocity({0, 3});
                          // The new velocity must read back at once, without a step and while the
                          // body is still hidden.
                          EXPECT_EQ(rb.velocity(), (Vec2{0, 3}));
                        },
                        false,
                        {0, 3}},
        WhileHiddenCase{"put to sleep", nullptr, [](Rigidbody2D& rb) { rb.Sleep(); }, true, {0, 0}},
        WhileHiddenCase{"put to sleep before hiding, then woken",
                        [](Rigidbody2D& rb) { rb.Sleep(); },
                        [](Rigidbody2D& rb) { rb.WakeUp(); },
                        false,
                        {0, 0}},
        WhileHiddenCase{"a velocity given to a sleeping body wakes it",
                        [](Rigidbody2D& rb) { rb.Sleep(); },
                        [](Rigidbody2D& rb) {
                          rb.SetVelocity({1, 1});
                        },
                        false,
                        {1, 1}},
        WhileHiddenCase{"a force added before hiding, with a step in between",
                        [](Rigidbody2D& rb) {
                          // If this force survived the three hidden steps it would add 100 × 0.02
                          // / mass to x. The expected {2, 0} means it is dropped, unlike in the
                          // next test, where no step runs while the body is hidden.
                          rb.AddForce({100, 0});
                        },
                        [](Rigidbody2D&) {},
                        false,
                        {2, 0}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(HiddenBody, AForceAddedBeforeTheBodyIsHiddenAndShownAgainActsAtTheNextStep) {
  GameObject* ball = Ball("ball", {0, 0});
  Step();
  Body(ball).AddForce({100, 0});
  ball->SetActive(false);
  ball->SetActive(true);
  Step();
  EXPECT_NEAR(Body(ball).velocity().x, 100 * kFixedDeltaTime / Body(ball).mass, 1e-4f);
  Step();
  // The velocity must stay the same after a second step; a force still stored would double it.
  EXPECT_NEAR(Body(ball).velocity().x, 100 * kFixedDeltaTime / Body(ball).mass, 1e-4f)
      << "once only";
}

TEST_F(HiddenBody, ABodyShownAgainAndAgainKeepsItsSettingsAndMass) {
  GameObject* ball = Ball("ball", {0, 0}, 0.25f, 1);
  Body(ball).mass = 2;
  Step();
  for (int i = 0; i < 3; ++i) {
    ball->SetActive(false);
    ball->SetActive(true);
  }
  // Clears the speed gained by falling in the first step, so the values below come from a single
  // step.
  Body(ball).SetVelocity({0, 0});
  Body(ball).AddForce({10, 0});
  Step();
  // With mass 2 this is 10 × 0.02 / 2 = 0.1; a body that came back with mass 1 would give 0.2.
  EXPECT_NEAR(Body(ball).velocity().x, 10 * kFixedDeltaTime / 2, 1e-5f);
  EXPECT_NEAR(Body(ball).velocity().y, -9.81f * kFixedDeltaTime, 1e-4f);
}

TEST_F(HiddenBody, AStaticColliderWhoseAncestorIsMovedUnderABodyRidesOnIt) {
  GameObject* cart = Ball("cart", {0, 0}, 0.1f);
  GameObject* holder = scene.CreateObject("holder");
  GameObject* crate = Wall("crate", {0, 3}, {1, 1}, holder);
  Step(2);
  ASSERT_EQ(Shape(crate).attachedRigidbody(), nullptr);
  holder->SetParent(cart);  // the crate's own place and parent stay as they were
  Step();
  EXPECT_EQ(Shape(crate).attachedRigidbody(), &Body(cart));
  Body(cart).SetVelocity({5, 0});
  Step(10);
  // Ten steps at 5 units/s cover 5 × 10 × 0.02 = 1 unit, and the crate started at x = 0.
  EXPECT_NEAR(crate->position().x, 1, 1e-3f);
}

TEST_F(HiddenBody, AStaticColliderMovedByCodeAfterQuietStepsMovesInTheWorld) {
  GameObject* wall = Wall("wall", {5, 0}, {1, 1});
  GameObject* ball = Ball("ball", {0, 0});
  Step(5);
  wall->SetPosition({2, 0, 0});
  Body(ball).SetVelocity({20, 0});
  Step(10);
  // The moved wall's left face is at 2 - 0.5 = 1.5. Had the wall stayed at 5 in the physics world,
  // the ball would have flown 20 × 0.2 = 4 units without touching its face at 4.5.
  EXPECT_LT(ball->position().x, 1.5f);
}
