// Colliders: where their shapes stand and how big they are, which body they
// ride on, and how they leave and rejoin the world. Shapes are probed with
// ray casts from the left along +x.
#include <cctype>
#include <functional>

#include "platform/log.h"
#include "tests/unit/platform/physics_test_world.h"

using namespace pf;
using physics_test::PhysicsWorld;

namespace {

class PhysicsColliders : public PhysicsWorld {
 protected:
  // Distance from x = -10 to the first shape met along y = `y`; -1 for none.
  float Probe(float y = 0) {
    // The hit's x is the returned distance minus 10, so a left face at x = -0.5 gives 9.5. Real
    // distances are not negative, which leaves -1 free to mean no hit.
    auto hit = physics->Raycast({-10, y}, {1, 0}, 100);
    return hit ? hit->distance : -1;
  }
};

// The text in what also becomes the test's name, and the distance is measured by Probe along y =
// 0.
struct ScaleCase {
  const char* what;
  std::function<GameObject*(Scene&)> build;
  float expectedDistance;
};

class ColliderScale : public PhysicsColliders, public ::testing::WithParamInterface<ScaleCase> {};

GameObject* WithCircle(Scene& s, Vec3 scale, Vec2 offset = {}) {
  GameObject* o = s.CreateObject("circle");
  o->SetLocalScale(scale);
  auto* c = o->AddComponent<CircleCollider2D>();
  c->radius = 0.5f;
  c->offset = offset;
  return o;
}

GameObject* WithBox(Scene& s, Vec3 scale, Vec2 size = {1, 1}, float degrees = 0) {
  GameObject* o = s.CreateObject("box");
  o->SetLocalScale(scale);
  o->SetLocalRotation(degrees);
  o->AddComponent<BoxCollider2D>()->size = size;
  return o;
}

}  // namespace

TEST_P(ColliderScale, TheShapesWorldSizeFollowsTheObjectsWorldScale) {
  // No step is run before the probe: a ray cast must already see colliders built since the last
  // step.
  GetParam().build(scene);
  EXPECT_NEAR(Probe(), GetParam().expectedDistance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderScale,
    ::testing::Values(ScaleCase{"circle by its larger scale",
                                [](Scene& s) {
                                  // The scale is uneven, and a circle takes the larger factor: 0.5
                                  // * 3 = 1.5, so its left edge is at -1.5.
                                  return WithCircle(s, {2, 3, 1});
                                },
                                8.5f},
                      ScaleCase{"circle offset in object units",
                                [](Scene& s) {
                                  // Offset and radius both double: the centre goes to -2 and the
                                  // radius to 1, which puts the left edge at -3.
                                  return WithCircle(s, {2, 2, 1}, {-1, 0});
                                },
                                7},
                      ScaleCase{"box by x scale",
                                [](Scene& s) {
                                  // Half the width is 0.5 * 4 = 2, so the face is 8 away.
                                  return WithBox(s, {4, 1, 1});
                                },
                                8},
                      ScaleCase{"box turned",
                                [](Scene& s) {
                                  // Turned by 90 degrees, the short side of 0.5 lies along x, so
                                  // the face is at -0.25.
                                  return WithBox(s, {1, 1, 1}, {2, 0.5f}, 90);
                                },
                                9.75f},
                      ScaleCase{"box under a scaled parent",
                                [](Scene& s) {
                                  GameObject* parent = s.CreateObject("parent");
                                  parent->SetLocalScale({3, 3, 1});
                                  GameObject* o = WithBox(s, {1, 1, 1});
                                  // Passing false keeps the local scale of 1, so the box takes on
                                  // the parent's 3 and reaches to -1.5. Keeping the world scale
                                  // would give 9.5 instead.
                                  o->SetParent(parent, false);
                                  return o;
                                },
                                8.5f},
                      ScaleCase{"polygon",
                                [](Scene& s) {
                                  GameObject* o = s.CreateObject("poly");
                                  o->SetLocalScale({2, 2, 1});
                                  // The corners are in object units, so the left edge at -0.5 is
                                  // doubled to -1.
                                  o->AddComponent<PolygonCollider2D>()->points = {
                                      {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
                                  return o;
                                },
                                9}),
    [](const auto& info) {
      std::string name = info.param.what;
      // gtest accepts only letters, digits and underscores in the name of a case. The cast is
      // needed because isalnum is undefined for negative char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(PhysicsColliders, ChangesOfScaleRadiusAndOffsetFromCodeReshapeTheCollider) {
  GameObject* o = WithCircle(scene, {1, 1, 1});
  EXPECT_NEAR(Probe(), 9.5f, 1e-3f);
  o->SetLocalScale({4, 4, 1});
  EXPECT_NEAR(Probe(), 8, 1e-3f);
  // The scale of 4 still applies: radius 1 becomes 4 in the world and the left edge moves to -4.
  o->GetComponent<CircleCollider2D>()->radius = 1;
  EXPECT_NEAR(Probe(), 6, 1e-3f);
  // The offset is scaled as well, to 2, so the circle reaches from -2 to 6.
  o->GetComponent<CircleCollider2D>()->offset = {0.5f, 0};
  EXPECT_NEAR(Probe(), 8, 1e-3f);
}

TEST_F(PhysicsColliders, AColliderScaledToNothingHasNoShapeUntilItGrowsAgain) {
  GameObject* o = WithBox(scene, {0, 0, 1});
  EXPECT_EQ(Probe(), -1);
  // A step with a collider that has no shape must pass without trouble, and the shape must still
  // come back afterwards.
  Step();
  o->SetLocalScale({1, 1, 1});
  EXPECT_NEAR(Probe(), 9.5f, 1e-3f);
}

TEST_F(PhysicsColliders, MovingTheObjectOfAStaticColliderMovesTheCollider) {
  GameObject* holder = scene.CreateObject("holder");
  // The wall hangs under a holder at the origin, so it can be moved both directly and through its
  // parent.
  GameObject* wall = Wall("wall", {5, 0}, {1, 1}, holder);
  EXPECT_NEAR(Probe(), 14.5f, 1e-3f);
  wall->SetPosition({8, 0, 0});
  EXPECT_NEAR(Probe(), 17.5f, 1e-3f);
  // The wall keeps its place of 8 relative to the holder, so moving the holder to -8 brings it to
  // 0.
  holder->SetPosition({-8, 0, 0});
  EXPECT_NEAR(Probe(), 9.5f, 1e-3f);
  // A ball meets it where it stands now.
  GameObject* ball = Ball("ball", {-3, 0});
  Body(ball).SetVelocity({10, 0});
  // Free flight would take the ball from -3 to 1. The wall's face at -0.5 has to stop its centre
  // about a radius of 0.25 earlier, near -0.75.
  Step(20);
  EXPECT_LT(ball->position().x, -0.7f);
}

TEST_F(PhysicsColliders, AStaticColliderIsInTheWorldOnlyWhileActiveAndEnabled) {
  GameObject* wall = Wall("wall", {0, 0}, {1, 1});
  wall->SetActive(false);
  EXPECT_EQ(Probe(), -1);
  wall->SetActive(true);
  EXPECT_NEAR(Probe(), 9.5f, 1e-3f);
  // Disabling the collider alone must act like hiding the whole object, and at once, without a
  // step.
  Shape(wall).SetEnabled(false);
  EXPECT_EQ(Probe(), -1);
  EXPECT_FALSE(Shape(wall).simulated());
  Shape(wall).SetEnabled(true);
  EXPECT_NEAR(Probe(), 9.5f, 1e-3f);
  EXPECT_TRUE(Shape(wall).simulated());
  // A collider with no body on its object or above it reports none, even while it is simulated.
  EXPECT_EQ(Shape(wall).attachedRigidbody(), nullptr);
}

TEST_F(PhysicsColliders, AColliderOnAChildRidesOnTheBodyAbove) {
  GameObject* ball = scene.CreateObject("ball");
  auto* rb = ball->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  GameObject* look = scene.CreateObject("look", ball);
  // The child's scale shrinks the radius of 1 to 0.5, and its position puts the circle's centre at
  // y = 1.
  look->SetLocalScale({0.5f, 0.5f, 1});
  look->SetLocalPosition({0, 1, 0});
  auto* circle = look->AddComponent<CircleCollider2D>();
  circle->radius = 1;
  EXPECT_NEAR(Probe(1), 9.5f, 1e-3f);
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  rb->SetVelocity({0, 5});
  // Ten steps of 0.02 seconds at speed 5 raise the body by 1 and the child to y = 2.
  Step(10);
  EXPECT_NEAR(look->position().y, 2, 1e-4f);
  EXPECT_NEAR(Probe(2), 9.5f, 1e-3f);
  // The circle now covers y from 1.5 to 2.5, so nothing may be left at its old place.
  EXPECT_EQ(Probe(1), -1);
}

TEST_F(PhysicsColliders, AColliderWaitsOutOfTheWorldWhileItsBodyIsDisabled) {
  GameObject* ball = Ball("ball", {0, 0}, 0.5f);
  // The collider itself stays enabled; it leaves the world because the body it belongs to does.
  Body(ball).SetEnabled(false);
  EXPECT_EQ(Probe(), -1);
  EXPECT_FALSE(Shape(ball).simulated());
  Body(ball).SetEnabled(true);
  EXPECT_NEAR(Probe(), 9.5f, 1e-3f);
  EXPECT_EQ(Shape(ball).attachedRigidbody(), &Body(ball));
}

TEST_F(PhysicsColliders, ABodyAddedLaterTakesTheStaticColliderAlongAndLeavesItWhenRemoved) {
  GameObject* crate = Wall("crate", {0, 0}, {1, 1});
  Step();
  ASSERT_TRUE(Shape(crate).simulated());
  // The crate has already been simulated as static, so the existing shape has to move over to the
  // new body.
  auto* rb = crate->AddComponent<Rigidbody2D>();
  rb->gravityScale = 0;
  Step();
  EXPECT_EQ(Shape(crate).attachedRigidbody(), rb);
  rb->SetVelocity({0, 10});
  Step(10);
  EXPECT_NEAR(crate->position().y, 2, 1e-4f);
  // The body lives on through the next step, so it is stopped first; otherwise the crate would
  // drift past y = 2 before the body goes.
  rb->SetVelocity({0, 0});
  scene.Destroy(rb);
  Step();  // the body goes at the end of this frame
  EXPECT_NEAR(Probe(crate->position().y), 9.5f, 1e-3f);
  EXPECT_EQ(Shape(crate).attachedRigidbody(), nullptr);
  EXPECT_TRUE(Shape(crate).simulated());
  Step(5);
  EXPECT_NEAR(crate->position().y, 2, 1e-4f) << "static again";
}

TEST_F(PhysicsColliders, AConcavePolygonLeavesItsNotchOpen) {
  GameObject* u = scene.CreateObject("u");
  u->AddComponent<PolygonCollider2D>()->points = {{-2, 0}, {2, 0},  {2, 2},  {1, 2},
                                                  {1, 1},  {-1, 1}, {-1, 2}, {-2, 2}};
  // The ray goes down the middle of the notch, whose floor is at y = 1. A shape filled out to its
  // convex hull would stop it at y = 2.
  auto down = physics->Raycast({0, 5}, {0, -1}, 10);
  ASSERT_TRUE(down.has_value());
  EXPECT_NEAR(down->point.y, 1, 1e-4f);
  EXPECT_NEAR(down->normal.y, 1, 1e-4f);
  // The right arm spans x from 1 to 2, and its top is at y = 2.
  auto arm = physics->Raycast({1.5f, 5}, {0, -1}, 10);
  ASSERT_TRUE(arm.has_value());
  EXPECT_NEAR(arm->point.y, 2, 1e-4f);
}

TEST_F(PhysicsColliders, AnOutlineThatCrossesItselfIsReported) {
  LogCapture log;
  GameObject* bow = scene.CreateObject("bow");
  // The first edge, from (-1, -1) to (2, 2), and the third, from (2, -1) to (-1, 1), cross at
  // (0.2, 0.2). The warning has to name the object so that it can be found.
  bow->AddComponent<PolygonCollider2D>()->points = {{-1, -1}, {2, 2}, {2, -1}, {-1, 1}};
  Step();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "bow crosses itself"));
}

TEST_F(PhysicsColliders, APolygonWithFewerThanThreeCornersHasNoShape) {
  GameObject* line = scene.CreateObject("line");
  line->AddComponent<PolygonCollider2D>()->points = {{0, -1}, {0, 1}};
  EXPECT_EQ(Probe(), -1);
  // The corner is added straight to the public vector with no call to the collider, yet the next
  // ray must meet the new triangle, whose left side is at x = 0.
  line->GetComponent<PolygonCollider2D>()->points.push_back({1, 0});
  EXPECT_NEAR(Probe(), 10, 1e-3f);
}
