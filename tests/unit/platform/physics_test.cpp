// Bodies: forces, sleep, gravity, showing and hiding, template copies,
// interpolation and settings read from scene files.
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "platform/prefab.h"
#include "tests/unit/platform/physics_test_world.h"

using namespace pf;
using physics_test::PhysicsWorld;

namespace {

// Checks how rigid bodies answer to forces, sleep, gravity, activation and moves made by code, and
// that their motion is written back to their objects. Most tests build a ball with the fixture's
// helpers, run whole fixed steps of 0.02 s and compare with values worked out from F × 0.02 / m.
// Others cover copies made from a template, drawing positions between two steps, a physics system
// added after its bodies, and bodies described in scene and prefab JSON. Balls are weightless
// unless a gravity scale is passed, so tests about falling must ask for it.
class PhysicsBodies : public PhysicsWorld {};

struct ForceCase {
  float mass;
  Vec2 force;
};

class ForcesOverOneStep : public PhysicsWorld, public ::testing::WithParamInterface<ForceCase> {};

}  // namespace

TEST_P(ForcesOverOneStep, AForceAddedOnceChangesTheVelocityByForceTimesStepOverMassOnly) {
  const ForceCase& c = GetParam();
  GameObject* ball = Ball("ball", {0, 0});
  Body(ball).mass = c.mass;
  Body(ball).AddForce(c.force);
  Step();
  // For the three cases this gives (16, 0), (0, 12) and (-0.6, 0.3); {800, 0} on mass 1, for
  // instance, is 800 × 0.02 / 1 = 16.
  Vec2 expected = c.force * kFixedDeltaTime / c.mass;
  EXPECT_NEAR(Body(ball).velocity().x, expected.x, 1e-5f);
  EXPECT_NEAR(Body(ball).velocity().y, expected.y, 1e-5f);
  // Written back to the object: one step at the new velocity.
  EXPECT_NEAR(ball->position().x, expected.x * kFixedDeltaTime, 1e-6f);
  // No force is added before this step, so any change in velocity would mean the first one had
  // been kept.
  Step();
  EXPECT_NEAR(Body(ball).velocity().x, expected.x, 1e-5f) << "the force acted a second time";
}

INSTANTIATE_TEST_SUITE_P(Masses, ForcesOverOneStep,
                         ::testing::Values(ForceCase{1, {800, 0}}, ForceCase{0.5f, {0, 300}},
                                           ForceCase{4, {-120, 60}}));

TEST_F(PhysicsBodies, MassComesFromTheBodyNotFromTheColliderSize) {
  GameObject* small = Ball("small", {0, 0}, 0.1f);
  GameObject* big = Ball("big", {5, 0}, 2.0f);
  Body(small).AddForce({100, 0});
  Body(big).AddForce({100, 0});
  Step();
  // The big ball has 400 times the area of the small one. If mass were derived from shape and
  // density, the two speeds would be far apart.
  EXPECT_FLOAT_EQ(Body(small).velocity().x, Body(big).velocity().x);
}

TEST_F(PhysicsBodies, SleepClearsTheVelocityAndANewForceWakesTheBody) {
  // The gravity scale of 1 matters here: a weightless ball would stay in place while awake, and
  // the check for rest would prove nothing.
  GameObject* ball = Ball("ball", {0, 0}, 0.25f, 1);
  Body(ball).SetVelocity({3, 4});
  Step();
  Body(ball).Sleep();
  EXPECT_TRUE(Body(ball).IsSleeping());
  // Sleep must clear the velocity at once, before another step runs.
  EXPECT_EQ(Body(ball).velocity(), (Vec2{0, 0}));
  Vec3 rest = ball->position();
  Step(10);
  EXPECT_EQ(ball->position(), rest) << "a sleeping body must not fall";
  Body(ball).AddForce({0, 500});
  EXPECT_FALSE(Body(ball).IsSleeping());
  Step();
  // Gravity acts again in the very step that wakes the body, so the speed is (500 - 9.81) × 0.02,
  // about 9.80, for a mass of 1.
  EXPECT_NEAR(Body(ball).velocity().y, (500 - 9.81f) * kFixedDeltaTime, 1e-4f);
}

TEST_F(PhysicsBodies, SleepThenForceInOneHandlerRelaunchesFromRest) {
  GameObject* ball = Ball("ball", {0, 0});
  Body(ball).SetVelocity({-7, 2});
  Step();
  Body(ball).Sleep();
  Body(ball).AddForce({0, 100});
  Step();
  EXPECT_NEAR(Body(ball).velocity().x, 0, 1e-6f);
  // The force alone gives 100 × 0.02 = 2. Had the old velocity survived the sleep, y would be 4
  // and x would still be -7.
  EXPECT_NEAR(Body(ball).velocity().y, 2, 1e-5f);
}

TEST_F(PhysicsBodies, GravityPullsByTheBodysGravityScale) {
  float x = 0;
  for (float scale : {0.0f, 1.0f, 2.5f}) {
    // Each ball starts 10 units further along, so it can't touch the one before it.
    GameObject* ball = Ball("ball", {x += 10, 0}, 0.25f, scale);
    Step();
    EXPECT_NEAR(Body(ball).velocity().y, -9.81f * scale * kFixedDeltaTime, 1e-5f) << scale;
    scene.Destroy(ball);
  }
}

TEST_F(PhysicsBodies, SettingsChangedFromCodeTakeEffectAtTheNextStep) {
  GameObject* ball = Ball("ball", {0, 0}, 0.25f, 1);
  Step();
  Body(ball).gravityScale = 0;
  Body(ball).mass = 2;
  // One step of falling has already given the ball some speed. With the gravity scale now 0, that
  // speed must neither grow nor be reset.
  Vec2 before = Body(ball).velocity();
  Body(ball).AddForce({10, 0});
  Step();
  EXPECT_FLOAT_EQ(Body(ball).velocity().y, before.y);
  EXPECT_NEAR(Body(ball).velocity().x, 10 * kFixedDeltaTime / 2, 1e-6f);
}

TEST_F(PhysicsBodies, GravityCanBeChangedForTheWholeWorld) {
  GameObject* ball = Ball("ball", {0, 0}, 0.25f, 1);
  Physics2D::SetGravity({0, 5});
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, 5}));
  Step();
  EXPECT_NEAR(Body(ball).velocity().y, 5 * kFixedDeltaTime, 1e-6f);
}

TEST_F(PhysicsBodies, AKinematicBodyMovesByItsVelocityAndIgnoresGravityAndForces) {
  GameObject* mover = Ball("mover", {0, 0}, 0.25f, 1);
  // The type is changed after the body was created as dynamic with a gravity scale of 1, so the
  // standstill checked after the next step shows that the change took effect.
  Body(mover).bodyType = RigidbodyType2D::Kinematic;
  Step();
  EXPECT_EQ(mover->position(), (Vec3{0, 0, 0}));
  Body(mover).SetVelocity({2, 0});
  Body(mover).AddForce({0, 1000});
  Step(10);
  EXPECT_NEAR(mover->position().x, 2 * 10 * kFixedDeltaTime, 1e-4f);
  // The velocity must be exactly what was set: neither the force of 1000 nor gravity may leave a
  // trace in y.
  EXPECT_EQ(Body(mover).velocity(), (Vec2{2, 0}));
  EXPECT_NEAR(mover->position().y, 0, 1e-6f);
}

TEST_F(PhysicsBodies, AHiddenBodyStandsStillAndGoesOnWithItsVelocityWhenShown) {
  GameObject* ball = Ball("ball", {0, 0});
  Body(ball).SetVelocity({5, 0});
  Step();
  ball->SetActive(false);
  // The body leaves the world as soon as its object is deactivated, without waiting for a step.
  EXPECT_FALSE(Body(ball).simulated());
  Vec3 hiddenAt = ball->position();
  Step(5);
  EXPECT_EQ(ball->position(), hiddenAt);
  ball->SetActive(true);
  Step();
  // Only the single step after showing counts, 5 × 0.02 = 0.1 units; the five hidden steps must
  // not be made up for.
  EXPECT_NEAR(ball->position().x, hiddenAt.x + 5 * kFixedDeltaTime, 1e-5f);
}

TEST_F(PhysicsBodies, ABodyOutOfTheWorldIgnoresForces) {
  GameObject* ball = Ball("ball", {0, 0});
  ball->SetActive(false);
  // A force added while the body is out of the world is dropped, not stored for the next step. The
  // velocity therefore stays exactly zero after it is shown.
  Body(ball).AddForce({100, 0});
  ball->SetActive(true);
  Step();
  EXPECT_EQ(Body(ball).velocity(), (Vec2{0, 0}));
}

TEST_F(PhysicsBodies, AnObjectMovedByCodeTakesItsBodyAlong) {
  GameObject* holder = scene.CreateObject("holder");
  GameObject* ball = Ball("ball", {0, 0}, 0.25f, 0, holder);
  Body(ball).SetVelocity({1, 0});
  Step();
  ball->SetPosition({3, 3, 0});
  Step();
  // Moving the object doesn't stop it: the velocity of 1 carries it on from the new place, to 3 +
  // 0.02.
  EXPECT_NEAR(ball->position().x, 3 + kFixedDeltaTime, 1e-5f);
  EXPECT_NEAR(ball->position().y, 3, 1e-6f);
  // Moving the holder moves the ball under it, body included.
  holder->SetPosition({10, 0, 0});
  Step();
  // The holder's move shifts the ball from 3.02 to 13.02, and the step that follows adds another
  // 0.02.
  EXPECT_NEAR(ball->position().x, 13 + 2 * kFixedDeltaTime, 1e-4f);
}

TEST_F(PhysicsBodies, WritingBackKeepsTheObjectsDepthAndParent) {
  GameObject* holder = scene.CreateObject("holder");
  holder->SetPosition({2, 1, 0});
  // Turned by 90 degrees and scaled by 2, the holder's axes differ from the world's. World
  // positions from the physics step must be converted to local ones, or the ball would drift off
  // its straight path.
  holder->SetLocalRotation(90);
  holder->SetLocalScale({2, 2, 1});
  GameObject* ball = Ball("ball", {2, 1}, 0.25f, 0, holder);
  // With no local offset in x and y the ball sits on the holder at (2, 1). The depth of -3 is
  // there to show that writing back a 2D position leaves z alone.
  ball->SetLocalPosition({0, 0, -3});
  Body(ball).SetVelocity({1, 0});
  Step(10);
  EXPECT_EQ(ball->parent(), holder);
  EXPECT_NEAR(ball->position().x, 2 + 10 * kFixedDeltaTime, 1e-4f);
  EXPECT_NEAR(ball->position().y, 1, 1e-4f);
  EXPECT_FLOAT_EQ(ball->localPosition().z, -3);
}

TEST_F(PhysicsBodies, ATemplateCopyGetsABodyOfItsOwn) {
  GameObject* original = Ball("ball", {0, 0}, 0.3f);
  Body(original).mass = 3;
  GameObject* copy = scene.Instantiate(*original);
  EXPECT_FLOAT_EQ(Body(copy).mass, 3);
  EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->radius, 0.3f);
  copy->SetPosition({5, 0, 0});
  Body(copy).SetVelocity({0, 1});
  // Hiding the original must take only its own body out of the world. If the copy shared that
  // body, it would stop being simulated too.
  original->SetActive(false);
  Step();
  EXPECT_TRUE(Body(copy).simulated());
  EXPECT_TRUE(Shape(copy).simulated());
  EXPECT_EQ(Shape(copy).attachedRigidbody(), &Body(copy));
  EXPECT_NEAR(copy->position().y, kFixedDeltaTime, 1e-6f);
  EXPECT_EQ(original->position(), (Vec3{0, 0, 0}));
}

TEST_F(PhysicsBodies, ACopyOfASleepingTemplateIsAwakeAndItsOwn) {
  GameObject* original = Ball("ball", {0, 0});
  Body(original).Sleep();
  GameObject* copy = scene.Instantiate(*original);
  EXPECT_TRUE(Body(original).IsSleeping());
  // The settings of a template are copied, but its sleep state is not.
  EXPECT_FALSE(Body(copy).IsSleeping());
}

TEST_F(PhysicsBodies, ABodyPutToSleepBeforeItWakesStartsAsleep) {
  auto tree = std::make_unique<GameObject>("pooled");
  // The tree is built inactive and outside the scene, so Sleep is called below before the body has
  // ever been active. That request must be kept until the object is activated.
  tree->SetActive(false);
  tree->AddComponent<Rigidbody2D>()->gravityScale = 1;
  tree->AddComponent<CircleCollider2D>();
  GameObject* pooled = scene.Add(std::move(tree));
  Body(pooled).Sleep();
  pooled->SetActive(true);
  Step(5);
  EXPECT_TRUE(Body(pooled).IsSleeping());
  // With a gravity scale of 1, an awake body would have fallen during the five steps.
  EXPECT_EQ(pooled->position(), (Vec3{0, 0, 0}));
}

TEST_F(PhysicsBodies, DrawingInterpolatesBetweenTheLastTwoSteps) {
  GameObject* ball = Ball("ball", {0, 0});
  Body(ball).SetVelocity({5, 0});
  Step();
  float before = ball->position().x;
  Step();
  float after = ball->position().x;
  // Advances the time by half a step, which leaves the interpolation factor at 0.5. The ball was
  // at 0.1 and then 0.2, so it is drawn at 0.15.
  engine.Step(kFixedDeltaTime * 0.5);  // half a step of time, no step run
  ASSERT_NEAR(FixedStepInterpolation(), 0.5f, 1e-4f);
  EXPECT_NEAR(Body(ball).interpolatedPosition().x, (before + after) / 2, 1e-5f);
  EXPECT_EQ(InterpolatedBodyPosition(*ball), Body(ball).interpolatedPosition());
}

TEST_F(PhysicsBodies, DrawingFollowsAnObjectMovedByCodeSinceTheLastStep) {
  GameObject* ball = Ball("ball", {0, 0});
  Body(ball).SetVelocity({5, 0});
  Step(2);
  ball->SetPosition({-4, 2, 1});
  // A move by code ends the blending: the drawn position is the new one at once, depth included,
  // so the object doesn't appear to slide there.
  EXPECT_EQ(Body(ball).interpolatedPosition(), (Vec3{-4, 2, 1}));
  GameObject* plain = scene.CreateObject("plain");
  // An object without a body has no interpolated position, so callers must handle an empty result.
  EXPECT_FALSE(InterpolatedBodyPosition(*plain).has_value());
}

TEST(PhysicsSystemAddedLate, TakesInTheBodiesAndCollidersThatWokeBeforeIt) {
  Engine engine;
  GameObject* ball = engine.scene().CreateObject("ball");
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  ball->AddComponent<CircleCollider2D>();
  GameObject* wall = engine.scene().CreateObject("wall");
  wall->SetPosition({3, 0, 0});
  wall->AddComponent<BoxCollider2D>();
  // The ball and wall already exist here, so the system has to find them itself instead of hearing
  // of them as they are created.
  auto* physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
  engine.Step(kFixedDeltaTime);
  EXPECT_TRUE(rb->simulated());
  rb->AddForce({50, 0});
  engine.Step(kFixedDeltaTime);
  EXPECT_NEAR(rb->velocity().x, 50 * kFixedDeltaTime, 1e-5f);
  auto hit = physics->Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), ball) << "starts inside the ball";
  auto hits = physics->RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 2u);
  // The wall is hit second, which shows that colliders without a body are taken in as well.
  EXPECT_EQ(&hits[1].collider->gameObject(), wall);
}

TEST_F(PhysicsBodies, AWorldLoadedFromASceneFileFallsOntoItsFloor) {
  // The floor is a box 1 high centred at -0.5, so its top is at y = 0. The ball's collider sits on
  // a child scaled by 0.2 with radius 1, which makes an effective radius of 0.2. Both colliders
  // are on children, so they must find their body, or the lack of one, through their parents.
  nlohmann::json j = nlohmann::json::parse(R"({"objects": [
    {"name": "floor", "position": [0, -0.5],
     "children": [{"name": "shape", "components": [{"type": "BoxCollider2D", "size": [10, 1]}]}]},
    {"name": "ball", "position": [0, 2], "layer": 8,
     "components": [{"type": "Rigidbody2D", "bodyType": "dynamic", "mass": 0.5}],
     "children": [{"name": "look", "scale": 0.2,
                   "components": [{"type": "CircleCollider2D", "radius": 1}]}]}]})");
  ASSERT_TRUE(LoadSceneFromJson(j, "fall.json", scene));
  GameObject* ball = scene.Find("ball");
  // A hundred steps are 2 s. The fall of 1.8 units takes about 0.6 s, which leaves the ball time
  // to settle and go to sleep.
  Step(100);
  EXPECT_NEAR(ball->position().y, 0.2f, 0.02f) << "resting on the floor by its scaled radius";
  EXPECT_TRUE(Body(ball).IsSleeping()) << "at rest long enough to sleep";
}

TEST_F(PhysicsBodies, SceneFilesSetTheBodyTypeByName) {
  nlohmann::json j = {
      {"name", "mover"},
      {"components",
       {{{"type", "Rigidbody2D"}, {"bodyType", "kinematic"}, {"mass", 2}, {"gravityScale", 0}},
        {{"type", "CircleCollider2D"}, {"radius", 0.2}, {"bounciness", 1}, {"isTrigger", true}}}}};
  auto tree = BuildPrefabFromJson(j, "mover.json");
  ASSERT_NE(tree, nullptr);
  auto* rb = tree->GetComponent<Rigidbody2D>();
  EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(rb->mass, 2);
  auto* circle = tree->GetComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(circle->radius, 0.2f);
  EXPECT_TRUE(circle->isTrigger);

  LogCapture log;
  j["components"][0]["bodyType"] = "floating";
  // An unknown body type makes the whole prefab fail instead of falling back to a default.
  EXPECT_EQ(BuildPrefabFromJson(j, "mover.json"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"dynamic\", \"kinematic\" or \"static\""));
}
