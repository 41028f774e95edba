// Ray casts: the first hit, every hit, layer masks, triggers and rays that
// start on a surface.
#include <cmath>
#include <limits>

#include "tests/unit/platform/physics_test_world.h"

using namespace pf;
using physics_test::PhysicsWorld;

namespace {

// Checks ray casts against a few boxes and balls at known places, so each distance can be worked
// out by hand. The fixture builds three walls in a row, far one first, so a correct order in the
// results can't come from the order of creation. One parameterised test varies the layer mask; the
// others cover reach, sorting, starts on or inside a collider, triggers, and input that is zero,
// infinite or not a number. The last test uses no fixture, because it needs the static calls to
// run without a physics system.
class PhysicsRaycasts : public PhysicsWorld {
 protected:
  // Three upright walls along +x, on layers 9, 10 and 0, made far one first.
  void ThreeWalls() {
    // Each wall is 1 wide, so the faces met by a ray from the origin lie half a unit before the
    // centres, at 2.5, 4.5 and 6.5.
    far = Wall("far", {7, 0}, {1, 4});
    middle = Wall("middle", {5, 0}, {1, 4});
    near = Wall("near", {3, 0}, {1, 4});
    near->SetLayer(9);
    middle->SetLayer(10);
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->gameObject().name());
    return names;
  }
  GameObject* far = nullptr;
  GameObject* middle = nullptr;
  GameObject* near = nullptr;
};

// Bit n of the mask selects layer n. The distance is not read when no hit is expected.
struct MaskCase {
  std::uint32_t mask;
  const char* expected;  // nullptr: no hit
  float distance;
};

class RaycastMasks : public PhysicsRaycasts, public ::testing::WithParamInterface<MaskCase> {};

}  // namespace

TEST_P(RaycastMasks, TheFirstHitIsTheNearestColliderOnTheMaskedLayers) {
  ThreeWalls();
  const MaskCase& c = GetParam();
  // The direction is deliberately not of unit length. The distance must still come out in world
  // units: 2.5 for the near wall, with a fraction of 2.5 / 20 = 0.125.
  auto hit = Physics2D::Raycast({0, 0}, {2, 0}, 20, c.mask);
  if (!c.expected) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  EXPECT_NEAR(hit->fraction, c.distance / 20, 1e-5f);
  EXPECT_NEAR(hit->point.x, c.distance, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0, 1e-5f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Layers, RaycastMasks,
                         ::testing::Values(MaskCase{kAllLayers, "near", 2.5f},
                                           MaskCase{1u << 10, "middle", 4.5f},
                                           MaskCase{(1u << 9) | (1u << 10), "near", 2.5f},
                                           MaskCase{1u << 0, "far", 6.5f},
                                           MaskCase{1u << 4, nullptr, 0}));

// Far out a segment of a few units rounds to a point, which Box2D's tree
// asserts against; such a ray, or one from no finite point, finds nothing.
TEST_F(PhysicsRaycasts, ARayFromAPointOfHugeMagnitudeOrNoNumberFindsNothing) {
  ThreeWalls();
  const float inf = std::numeric_limits<float>::infinity();
  for (Vec2 origin : {Vec2{3e38f, 0}, Vec2{-3e38f, 1e38f}, Vec2{inf, 0}, Vec2{std::nanf(""), 0}}) {
    EXPECT_TRUE(Physics2D::RaycastAll(origin, {1, 0}, 20).empty());
    EXPECT_FALSE(Physics2D::Raycast(origin, {0, 1}, 20).has_value());
  }
  // An ordinary ray still hits, which shows that the empty results above come from the origins and
  // not from an empty world.
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 20).has_value());
}

TEST_F(PhysicsRaycasts, ARayReachesOnlyItsDistance) {
  ThreeWalls();
  // The near face is at 2.5, so 2.4 falls just short and 2.6 just reaches it. A length of 5 takes
  // in the face at 4.5 but not the one at 6.5.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f).has_value());
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 2.6f).has_value());
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 5)),
            (std::vector<std::string>{"near", "middle"}));
}

TEST_F(PhysicsRaycasts, AllHitsComeNearestFirstOncePerCollider) {
  ThreeWalls();
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
  // Strictly rising distances also rule out the same hit being listed twice.
  for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, 1u << 9 | 1u << 0)),
            (std::vector<std::string>{"near", "far"}));
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {-1, 0}, 20).empty());
}

TEST_F(PhysicsRaycasts, ARayCastAgainFromAHitPointFindsTheSurfaceItStartsOnAtDistanceZero) {
  // A box of walls; the aim bounces once off the right wall.
  Wall("left", {-3, 0}, {1, 20});
  Wall("right", {3, 0}, {1, 20});
  // The ray climbs 1.3 for each unit along x, so it meets the right wall's face at (2.5, 3.25),
  // well within the wall's height of ±10.
  Vec2 aim = Vec2{1, 1.3f}.Normalized();
  auto first = Physics2D::Raycast({0, 0}, aim, 20);
  ASSERT_TRUE(first.has_value());
  ASSERT_EQ(first->collider->gameObject().name(), "right");
  // Mirror reflection, d - 2(d·n)n. With the normal (-1, 0) it flips the sign of x and keeps y.
  Vec2 bounced = aim - first->normal * (2 * aim.Dot(first->normal));
  auto hits = Physics2D::RaycastAll(first->point, bounced, 20);
  // The wall the ray starts on is listed first even though the ray leads away from it, so code
  // that follows bounces has to expect that hit.
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"right", "left"}));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, first->point);
  EXPECT_NEAR(hits[1].point.x, -2.5f, 1e-4f);
  // The inner faces are 5 apart in x, and dividing by the x part of the unit direction gives the
  // path length, about 8.2. The ray climbs a further 6.5 to y = 9.75, still below the left wall's
  // top at 10.
  EXPECT_NEAR(hits[1].distance, 5 / std::fabs(bounced.x), 1e-3f);
  auto again = Physics2D::Raycast(first->point, bounced, 20);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->collider->gameObject().name(), "right");
  EXPECT_EQ(again->distance, 0);
}

TEST_F(PhysicsRaycasts, ARayThatStartsInsideAColliderHitsItAtOnce) {
  GameObject* ball = Ball("ball", {0, 0}, 1);
  ThreeWalls();
  auto hit = Physics2D::Raycast({0.5f, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(&hit->collider->gameObject(), ball);
  EXPECT_EQ(hit->distance, 0);
  // Inside a collider there is no surface to take a normal from, so the expected one points
  // straight back along the ray.
  EXPECT_EQ(hit->normal, (Vec2{-1, 0}));
  // Just outside the tolerance, the ball is behind the ray.
  auto outside = Physics2D::Raycast({1.01f, 0}, {1, 0}, 20);
  ASSERT_TRUE(outside.has_value());
  EXPECT_EQ(outside->collider->gameObject().name(), "near");
}

TEST_F(PhysicsRaycasts, TriggersAreHitUnlessQueriesAreToldToSkipThem) {
  GameObject* zone = Wall("zone", {2, 0}, {1, 1});
  Shape(zone).isTrigger = true;
  Wall("wall", {5, 0}, {1, 1});
  EXPECT_TRUE(physics->queriesHitTriggers());
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0})->collider, &Shape(zone));
  physics->SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0})->collider->gameObject().name(), "wall");
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"wall"}));
  // This ray starts at the centre of the zone, so the setting must also hold for a collider that
  // contains the starting point.
  EXPECT_EQ(Names(Physics2D::RaycastAll({2, 0}, {1, 0})), (std::vector<std::string>{"wall"}));
}

TEST_F(PhysicsRaycasts, DegenerateRaysFindNothingAndAnEndlessRayReachesFar) {
  Wall("distant", {5000, 0}, {1, 1});
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}).has_value());
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 0}).empty());
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, std::nanf("")).has_value());
  auto hit = Physics2D::Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::infinity());
  ASSERT_TRUE(hit.has_value());
  // The face of the distant wall is at 5000 - 0.5 = 4999.5. The tolerance is wider here because
  // floats of this size are spaced about 0.0005 apart.
  EXPECT_NEAR(hit->distance, 4999.5f, 1e-2f);
}

// The first call runs before there is an engine, the other two with an engine that was given no
// physics system. Both states must yield an empty answer, not a failure.
TEST(PhysicsWithoutASystem, RayCastsFindNothing) {
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}).has_value());
  Engine engine;
  EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {1, 0}).empty());
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
}
