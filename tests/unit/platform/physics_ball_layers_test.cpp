// Ball layers: bodies that touch no body spread over several Box2D worlds
// must fly, hit and be found exactly as in one world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tests/unit/platform/physics_test_world.h"

namespace {

using physics_test::ContactRecorder;
using physics_test::PhysicsWorld;

constexpr int kBallLayer = 8;  // ignores itself, as the volley's balls do

// Without gravity the balls fly straight between hits, so the distances in the tests follow from
// speed and step count. A size of 0 keeps everything in one world, which the flight test uses as
// its reference.
pf::PhysicsSettings Layered(int ballLayerSize) {
  pf::PhysicsSettings s;
  s.gravity = {0, 0};
  s.IgnoreLayerCollision(kBallLayer, kBallLayer);
  s.ballLayerSize = ballLayerSize;
  return s;
}

class BallLayers : public PhysicsWorld {
 protected:
  // With the default of 1 each ball gets a layer of its own, the hardest case for walls, rays and
  // later changes.
  explicit BallLayers(int ballLayerSize = 1) : PhysicsWorld(Layered(ballLayerSize)) {}

  // Full bounciness keeps a ball moving after it hits a wall, and the recorder writes its contacts
  // to the shared journal.
  pf::GameObject* LayeredBall(const std::string& name, pf::Vec2 at, pf::Vec2 velocity) {
    pf::GameObject* o = Ball(name, at, 0.1f);
    o->SetLayer(kBallLayer);
    Shape(o).bounciness = 1;
    Body(o).SetVelocity(velocity);
    o->AddComponent<ContactRecorder>();
    return o;
  }
  // The outer walls are centred 3 from the middle and 0.2 thick, so their inner faces stand at
  // 2.9. Their length of 6.2 reaches 3.1 either way and closes the corners.
  void Arena() {
    Wall("top", {0, 3}, {6.2f, 0.2f});
    Wall("bottom", {0, -3}, {6.2f, 0.2f});
    Wall("right", {3, 0}, {0.2f, 6.2f});
    Wall("left", {-3, 0}, {0.2f, 6.2f});
    Wall("block", {0.3f, 0.2f}, {0.8f, 0.5f});
  }
  // Looks for a whole journal line such as "a:CollisionEnter:wall", wherever it stands in the
  // journal.
  bool Heard(const std::string& line) const {
    const auto& j = ContactRecorder::Journal();
    return std::find(j.begin(), j.end(), line) != j.end();
  }
};

struct Flight {
  std::vector<pf::Vec3> positions;  // every ball after every step
  std::vector<std::string> journal;
};

// Balls crossing the arena and one another, bouncing off every wall and the
// block, in a world of their own.
class Crossing : public BallLayers {
 public:
  explicit Crossing(int ballLayerSize) : BallLayers(ballLayerSize) {}
  // The class is created directly and not through TEST_F, and gtest's Test leaves this method pure
  // virtual, so it needs an empty body.
  void TestBody() override {}

  Flight Fly() {
    Arena();
    std::vector<pf::GameObject*> balls;
    // The balls start 0.6 apart from x = -2 to 1.6, at the same speed of 9 but in different
    // directions, so their paths cross.
    for (int i = 0; i < 7; ++i) {
      const float a = 0.4f + 0.83f * static_cast<float>(i);
      balls.push_back(LayeredBall("ball" + std::to_string(i),
                                  {-2.0f + 0.6f * static_cast<float>(i), -1.5f},
                                  {9 * std::cos(a), 9 * std::sin(a)}));
    }
    Flight flight;
    for (int step = 0; step < 150; ++step) {
      Step();
      // Positions are stored step by step, seven per step, so two flights can be compared as whole
      // vectors: 150 steps give 1050 entries.
      for (pf::GameObject* b : balls) flight.positions.push_back(b->position());
    }
    flight.journal = journal();
    std::sort(flight.journal.begin(), flight.journal.end());  // layer by layer, not in one order
    return flight;
  }
};

TEST(BallLayersFlight, BallsFlyAndHitAsInOneWorld) {
  // The temporary world is gone at the end of this statement, before the next one is built. The
  // flight holds copies and outlives it.
  const Flight reference = Crossing(0).Fly();
  EXPECT_TRUE(std::any_of(reference.journal.begin(), reference.journal.end(),
                          [](const std::string& line) { return line.ends_with(":block"); }))
      << "the arena is meant to make some ball hit the block";
  // 1: a layer per ball; 3: balls sharing layers.
  for (int size : {1, 3}) {
    const Flight flight = Crossing(size).Fly();
    // The positions are compared exactly, without a tolerance, because spreading the balls must
    // not change the result even by rounding.
    EXPECT_EQ(flight.positions, reference.positions) << "a ball flew otherwise, layers of " << size;
    EXPECT_EQ(flight.journal, reference.journal) << "the contacts differ, layers of " << size;
  }
}

TEST_F(BallLayers, RaysFindBallsInEveryLayerAndEachWallOnce) {
  Wall("wall", {4, 0}, {0.2f, 2});
  LayeredBall("far", {2, 0}, {0, 0});
  LayeredBall("near", {1, 0}, {0, 0});  // a layer of its own, made after the far one's
  // A static body on the ball layer must also be found exactly once, like the wall.
  Body(LayeredBall("post", {3, 0}, {0, 0})).bodyType = pf::RigidbodyType2D::Static;
  Step();
  std::vector<pf::RaycastHit2D> hits = physics->RaycastAll({0, 0}, {1, 0});
  std::vector<std::string> names;
  for (const pf::RaycastHit2D& h : hits) names.push_back(h.collider->gameObject().name());
  // The hits come sorted by distance across the worlds: "near" precedes "far" although it was made
  // later.
  EXPECT_EQ(names, (std::vector<std::string>{"near", "far", "post", "wall"}));
  std::optional<pf::RaycastHit2D> nearest = physics->Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->collider->gameObject().name(), "near");
  // The ball's centre is at 1 and its radius is 0.1, so the ray meets it at 0.9.
  EXPECT_NEAR(nearest->distance, 0.9f, 1e-4f);
  // The ray starts at the centre of "far", which still counts, followed by "post" and "wall";
  // "near" lies behind the start.
  EXPECT_EQ(physics->RaycastAll({2, 0}, {1, 0}).size(), 3u) << "a ray from inside a ball";
}

TEST_F(BallLayers, WallsMadeOrRemovedLaterStandOrGoInEveryLayer) {
  pf::GameObject* a = LayeredBall("a", {0, 0.5f}, {5, 0});
  pf::GameObject* b = LayeredBall("b", {0, -0.5f}, {5, 0});
  Step();
  // The wall's left face is at x = 0.9 and it spans y from -1.5 to 1.5, so it stands in the way of
  // both balls. At 0.1 per step they would be at 1.6 after the 15 steps if nothing stopped them.
  Wall("wall", {1, 0}, {0.2f, 3});
  Step(15);
  EXPECT_TRUE(Heard("a:CollisionEnter:wall"));
  EXPECT_TRUE(Heard("b:CollisionEnter:wall"));
  EXPECT_LT(a->position().x, 1);
  EXPECT_LT(b->position().x, 1);

  scene.Find("wall")->SetActive(false);
  // The balls bounced back off the wall, so they are sent to the right again to cross the place
  // where it stood.
  Body(a).SetVelocity({5, 0});
  Body(b).SetVelocity({5, 0});
  Step(25);
  EXPECT_GT(a->position().x, 1.5f) << "a went on hitting a hidden wall";
  EXPECT_GT(b->position().x, 1.5f) << "b went on hitting a hidden wall";
}

TEST_F(BallLayers, BallsNeverMeetOneAnother) {
  pf::GameObject* a = LayeredBall("a", {-1, 0}, {5, 0});
  pf::GameObject* b = LayeredBall("b", {1, 0}, {-5, 0});
  // The balls move 2.5 each and their paths cross at x = 0; unhindered, a ends near 1.5 and b near
  // -1.5.
  Step(25);
  EXPECT_TRUE(journal().empty());
  EXPECT_GT(a->position().x, 0.5f);
  EXPECT_LT(b->position().x, -0.5f);
}

// A ball that may come to touch a body must share that body's world again.
TEST_F(BallLayers, ABallMovedToALayerThatTouchesBallsMeetsThem) {
  pf::GameObject* a = LayeredBall("a", {-1, 0}, {5, 0});
  pf::GameObject* b = LayeredBall("b", {1, 0}, {-5, 0});
  Step(3);
  // The balls are at -0.7 and 0.7 by now, still apart. Layer 0 is not ignored by the ball layer,
  // so from here on they have to collide.
  b->SetLayer(0);
  Step(20);
  EXPECT_TRUE(Heard("a:CollisionEnter:b"));
  EXPECT_LT(a->position().x, 0) << "a passed through b";
  EXPECT_GT(b->position().x, 0) << "b passed through a";
}

TEST_F(BallLayers, ABodyOnALayerThatTouchesBallsMeetsThemWhenItComes) {
  pf::GameObject* a = LayeredBall("a", {-1, 0}, {5, 0});
  Step(3);
  // This ball is left off the ball layer and appears when a is already flying. They touch with a
  // at 0.8; passing through, a would reach 1.3.
  pf::GameObject* c = Ball("c", {1, 0}, 0.1f);
  c->AddComponent<ContactRecorder>();
  Step(20);
  EXPECT_TRUE(Heard("a:CollisionEnter:c"));
  EXPECT_LT(a->position().x, 0.9f) << "a passed through c";
}

TEST_F(BallLayers, AMatrixChangeThatLetsBallsMeetGathersThem) {
  pf::GameObject* a = LayeredBall("a", {-1, 0}, {5, 0});
  LayeredBall("b", {1, 0}, {-5, 0});
  Step(3);
  // The change comes in mid-flight and touches neither ball directly, so the world has to notice
  // from the matrix alone that they may now meet.
  pf::Physics2D::IgnoreLayerCollision(kBallLayer, kBallLayer, false);
  Step(20);
  EXPECT_TRUE(Heard("a:CollisionEnter:b"));
  EXPECT_LT(a->position().x, 0) << "a passed through b";
}

}  // namespace
