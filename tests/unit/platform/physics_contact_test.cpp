// Contact reports: when and in which order they arrive, what they carry, and
// handlers that change the world while reports are being delivered.
#include <algorithm>
#include <utility>

#include "tests/unit/platform/physics_test_world.h"

using namespace pf;
using physics_test::ContactRecorder;
using physics_test::PhysicsWorld;
using Journal = std::vector<std::string>;

namespace {

class PhysicsContacts : public PhysicsWorld {
 protected:
  using PhysicsWorld::PhysicsWorld;
  // Adds a new recorder at every call, so call it once per object. Later access goes through
  // GetComponent, or the same report would be written twice.
  ContactRecorder& Recorder(GameObject* o) { return *o->AddComponent<ContactRecorder>(); }
  // A floor whose top is at y = 0.
  GameObject* Floor(const std::string& name = "floor", float x = 0, float width = 10) {
    return Wall(name, {x, -0.5f}, {width, 1});
  }
  // Built as a wall and then turned into a trigger, so it is static and reports overlaps without
  // pushing.
  GameObject* Zone(const std::string& name, Vec2 center, Vec2 size) {
    GameObject* o = Wall(name, center, size);
    Shape(o).isTrigger = true;
    return o;
  }
  // Steps until the journal holds something (at most a second of steps).
  int StepUntilReported() {
    // Counts from 1, so a positive result is the step that brought the first report, and -1 means
    // none came. Fifty steps of 0.02 seconds make the second.
    for (int i = 1; i <= 50; ++i) {
      Step();
      if (!journal().empty()) return i;
    }
    return -1;
  }
};

// Hears solid begins only; the derived type below adds trigger enters
// without a registration of its own.
class SolidEars : public ComponentOf<SolidEars> {
 public:
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Writes to the same journal as the recorders but with its own word, "solid", so a test can
    // tell which class heard the report.
    ContactRecorder::Journal().push_back(gameObject().name() +
                                         ":solid:" + c.collider->gameObject().name());
  }
};

class SolidAndTriggerEars : public SolidEars {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    ContactRecorder::Journal().push_back(gameObject().name() +
                                         ":trigger:" + other.gameObject().name());
  }
};

}  // namespace

TEST_F(PhysicsContacts, ASolidContactIsReportedAfterTheStepToBothSidesWithPointAndNormal) {
  GameObject* ball = Ball("ball", {0, 1});
  GameObject* floor = Floor();
  Body(ball).SetVelocity({0, -5});
  Vec3 seenAt;
  // Keeps the ball's position as the handler sees it, to show later that the step's result was
  // already in place.
  Recorder(ball).onCollisionEnter = [&](const Collision2D&) { seenAt = ball->position(); };
  Recorder(floor);
  ASSERT_GT(StepUntilReported(), 0);
  EXPECT_EQ(journal(), (Journal{"ball:CollisionEnter:floor", "floor:CollisionEnter:ball"}));
  // The step had run and its result was written back when the report came.
  EXPECT_EQ(seenAt, ball->position());
  // The floor's top is at 0, so a touching ball has its centre one radius, 0.25, above it. The
  // tolerance leaves room for the solver.
  EXPECT_NEAR(seenAt.y, 0.25f, 0.02f);

  // The recorder keeps the reports it received, so their contents can be checked after the
  // delivery is over.
  const Collision2D& mine = ball->GetComponent<ContactRecorder>()->enters.at(0);
  // In a report, collider is the other side and otherCollider is the listener's own.
  EXPECT_EQ(mine.collider, &Shape(floor));
  EXPECT_EQ(mine.otherCollider, &Shape(ball));
  EXPECT_EQ(mine.gameObject, floor);
  // The floor is a collider without a body, so there is no rigidbody to report.
  EXPECT_EQ(mine.rigidbody, nullptr);
  ASSERT_EQ(mine.contacts.size(), 1u);
  EXPECT_NEAR(mine.contacts[0].x, 0, 1e-4f);
  EXPECT_NEAR(mine.contacts[0].y, 0, 0.02f);
  EXPECT_NEAR(mine.normal.x, 0, 1e-5f);
  EXPECT_NEAR(mine.normal.y, 1, 1e-5f) << "from the floor towards the ball";
  // The floor's 0 minus the ball's -5 gives 5, the speed at which the ball came in, although the
  // step has stopped it by now.
  EXPECT_NEAR(mine.relativeVelocity.y, 5, 1e-3f) << "the floor's velocity minus the ball's";

  // The floor's report mirrors the ball's: collider and body are the ball's, and normal and
  // relative velocity change sign.
  const Collision2D& theirs = floor->GetComponent<ContactRecorder>()->enters.at(0);
  EXPECT_EQ(theirs.collider, &Shape(ball));
  EXPECT_EQ(theirs.rigidbody, &Body(ball));
  EXPECT_NEAR(theirs.normal.y, -1, 1e-5f);
  EXPECT_NEAR(theirs.relativeVelocity.y, -5, 1e-3f);
}

TEST_F(PhysicsContacts, SolidBeginsComeBeforeTriggerEntersAndExitsAfterTheFirstMadeHearingFirst) {
  for (bool ballFirst : {true, false}) {
    SCOPED_TRACE(ballFirst ? "ball made first" : "ball made last");
    journal().clear();
    // The ball starts touching the wall and inside the zone.
    GameObject* ball = nullptr;
    if (ballFirst) ball = Ball("ball", {0, 0});
    // The wall's left face is at 0.2, inside the ball's radius of 0.25, so the contact begins in
    // the first step without any movement.
    GameObject* wall = Wall("wall", {0.7f, 0}, {1, 4});
    GameObject* zone = Zone("zone", {0, 0}, {2, 2});
    if (!ballFirst) ball = Ball("ball", {0, 0});
    for (GameObject* o : {ball, wall, zone}) Recorder(o);
    Step();
    // The solid pair comes before the trigger pair in both rounds. Within a pair the object made
    // first hears first, so the making order swaps the lines.
    Journal enters = ballFirst ? Journal{"ball:CollisionEnter:wall", "wall:CollisionEnter:ball",
                                         "ball:TriggerEnter:zone", "zone:TriggerEnter:ball"}
                               : Journal{"wall:CollisionEnter:ball", "ball:CollisionEnter:wall",
                                         "zone:TriggerEnter:ball", "ball:TriggerEnter:zone"};
    EXPECT_EQ(journal(), enters);
    journal().clear();
    // Moves the ball out of both at once, so that the two ends fall into the same step.
    ball->SetPosition({-20, 0, 0});
    Step();
    Journal exits = ballFirst ? Journal{"ball:CollisionExit:wall", "wall:CollisionExit:ball",
                                        "ball:TriggerExit:zone", "zone:TriggerExit:ball"}
                              : Journal{"wall:CollisionExit:ball", "ball:CollisionExit:wall",
                                        "zone:TriggerExit:ball", "ball:TriggerExit:zone"};
    EXPECT_EQ(journal(), exits);
    // Destroyed objects go at the end of a frame, so a step follows to keep them out of the second
    // round.
    for (GameObject* o : {ball, wall, zone}) scene.Destroy(o);
    Step();
  }
}

TEST_F(PhysicsContacts, ABallPassesThroughATriggerEnteringAndLeavingItOnce) {
  GameObject* ball = Ball("ball", {0, 0});
  GameObject* zone = Zone("zone", {2.5f, 0}, {1, 1});
  Recorder(ball);
  Recorder(zone);
  Body(ball).SetVelocity({10, 0});
  // The zone spans x from 2 to 3. The ball covers 10 units in these steps, so it has gone in and
  // come out well before the end.
  Step(50);
  EXPECT_EQ(journal(), (Journal{"ball:TriggerEnter:zone", "zone:TriggerEnter:ball",
                                "ball:TriggerExit:zone", "zone:TriggerExit:ball"}));
  EXPECT_NEAR(Body(ball).velocity().x, 10, 1e-5f) << "a trigger must not push";
}

TEST_F(PhysicsContacts, AHandlerThatPutsItsBallToRestEndsTheContactInTheSameDelivery) {
  GameObject* ball = Ball("ball", {0, 1}, 0.25f, 1);
  GameObject* floor = Floor();
  Recorder(ball).onCollisionEnter = [&](const Collision2D&) {
    // Sleeping stops the fall and disabling the collider ends the contact. The floor must still
    // hear the begin first, and both ends follow without another step.
    Body(ball).Sleep();
    Shape(ball).SetEnabled(false);
  };
  Recorder(floor);
  ASSERT_GT(StepUntilReported(), 0);
  EXPECT_EQ(journal(), (Journal{"ball:CollisionEnter:floor", "floor:CollisionEnter:ball",
                                "ball:CollisionExit:floor", "floor:CollisionExit:ball"}));
  Vec3 rest = ball->position();
  // Gravity acts on this ball, so twenty more steps would show a fall if the body had woken up.
  Step(20);
  EXPECT_EQ(ball->position(), rest) << "asleep despite gravity";
  EXPECT_TRUE(Body(ball).IsSleeping());
  EXPECT_EQ(journal().size(), 4u);
  EXPECT_FALSE(Shape(ball).simulated());
}

TEST_F(PhysicsContacts, ABeginDroppedBecauseAnEarlierHandlerRemovedTheColliderHasNoEndEither) {
  // The ball starts on the corners of two boxes: both contacts begin in one step.
  GameObject* ball = Ball("ball", {0, 0.2f});
  Floor("left", -0.6f, 1);
  Floor("right", 0.6f, 1);
  // The first begin removes the collider while the second is still waiting. The second must be
  // dropped, and its end with it, since nobody heard it start.
  Recorder(ball).onCollisionEnter = [&](const Collision2D&) { Shape(ball).SetEnabled(false); };
  Step(3);
  ASSERT_EQ(journal().size(), 2u);
  // Either box may come first, so the name is taken from the text after the last colon of the
  // first line.
  std::string box = journal()[0].substr(journal()[0].rfind(':') + 1);
  EXPECT_EQ(journal(), (Journal{"ball:CollisionEnter:" + box, "ball:CollisionExit:" + box}));
}

TEST_F(PhysicsContacts, AHandlerMayHideItsOwnObject) {
  GameObject* ball = Ball("ball", {0, 1});
  GameObject* floor = Floor();
  Body(ball).SetVelocity({0, -5});
  bool hidden = false;
  Recorder(ball).onCollisionEnter = [&](const Collision2D&) {
    // Hides the ball on the first contact only. Without the flag it would hide again as soon as it
    // is shown below.
    if (!std::exchange(hidden, true)) ball->SetActive(false);
  };
  Recorder(floor);
  ASSERT_GT(StepUntilReported(), 0);
  // The hidden ball no longer hears its own end, but the floor, which is still active, does.
  EXPECT_EQ(journal(), (Journal{"ball:CollisionEnter:floor", "floor:CollisionEnter:ball",
                                "floor:CollisionExit:ball"}));
  Step(5);
  EXPECT_FALSE(Body(ball).simulated());
  ball->SetActive(true);
  Step();
  EXPECT_TRUE(Shape(ball).simulated());
  // Showing the ball where it was hidden begins a new contact, and the floor hears it after the
  // ball.
  EXPECT_EQ(journal().back(), "floor:CollisionEnter:ball") << "back on the floor";
}

TEST_F(PhysicsContacts, AHandlerMayDestroyTheOtherObjectBeforeItHears) {
  // The floor is made first so that it hears first and can destroy the ball before the ball's
  // turn.
  GameObject* floor = Floor();
  GameObject* ball = Ball("ball", {0, 1});
  Body(ball).SetVelocity({0, -5});
  Recorder(floor).onCollisionEnter = [&](const Collision2D& c) { scene.Destroy(c.gameObject); };
  Recorder(ball);
  ASSERT_GT(StepUntilReported(), 0);
  Step(5);  // the ball is gone by now; its contact's end has nobody to go to
  EXPECT_EQ(journal(), (Journal{"floor:CollisionEnter:ball"}));
  EXPECT_EQ(scene.Find("ball"), nullptr);
}

TEST_F(PhysicsContacts, AHandlerMayDestroyTheObjectThatHeardFirstAndOthersStillHear) {
  GameObject* ball = Ball("ball", {0, 1});
  GameObject* floor = Floor();
  Body(ball).SetVelocity({0, -5});
  // Destroying the listener in the middle of a delivery must not cost the floor its own begin.
  Recorder(ball).onCollisionEnter = [&](const Collision2D&) { scene.Destroy(ball); };
  Recorder(floor);
  ASSERT_GT(StepUntilReported(), 0);
  Step(5);
  // No end follows for the floor either, unlike for a hidden ball, which does bring one.
  EXPECT_EQ(journal(), (Journal{"ball:CollisionEnter:floor", "floor:CollisionEnter:ball"}));
}

TEST_F(PhysicsContacts, AColliderDisabledBetweenStepsEndsItsContactsAfterTheNextStep) {
  GameObject* ball = Ball("ball", {0, 0.2f});
  GameObject* floor = Floor();
  Recorder(ball);
  Recorder(floor);
  // The ball's centre is 0.2 above the floor and its radius is 0.25, so they touch from the first
  // step.
  Step();
  journal().clear();
  Shape(floor).SetEnabled(false);
  EXPECT_TRUE(journal().empty()) << "reports wait for the step";
  Step();
  EXPECT_EQ(journal(), (Journal{"ball:CollisionExit:floor", "floor:CollisionExit:ball"}));
}

TEST_F(PhysicsContacts, TheBodysObjectHearsContactsOfAColliderOnItsChild) {
  GameObject* ball = scene.CreateObject("ball");
  ball->SetPosition({0, 1, 0});
  ball->AddComponent<Rigidbody2D>()->gravityScale = 0;
  GameObject* look = scene.CreateObject("look", ball);
  look->AddComponent<CircleCollider2D>()->radius = 0.25f;
  Recorder(ball);
  Recorder(look);
  Floor();
  Body(ball).SetVelocity({0, -5});
  ASSERT_GT(StepUntilReported(), 0);
  // The collider's own object hears first, then the object that holds the body. Both lines come
  // from one contact with the floor.
  EXPECT_EQ(journal(), (Journal{"look:CollisionEnter:floor", "ball:CollisionEnter:floor"}));
  EXPECT_EQ(look->GetComponent<CircleCollider2D>()->attachedRigidbody(), &Body(ball));
}

// Objects without a handler are passed by, so a collider on a child without
// one still reaches its body's object, and an end is still reported to a
// handler added after the contact began.
TEST_F(PhysicsContacts, TheBodysObjectHearsWhenTheCollidersOwnObjectHasNoHandler) {
  GameObject* ball = scene.CreateObject("ball");
  ball->SetPosition({0, 1, 0});
  ball->AddComponent<Rigidbody2D>()->gravityScale = 0;
  // This child gets no recorder, so the report has nobody to stop at before the body's object.
  scene.CreateObject("look", ball)->AddComponent<CircleCollider2D>()->radius = 0.25f;
  Recorder(ball);
  Floor();
  Body(ball).SetVelocity({0, -5});
  ASSERT_GT(StepUntilReported(), 0);
  EXPECT_EQ(journal(), (Journal{"ball:CollisionEnter:floor"}));
}

TEST_F(PhysicsContacts, AHandlerAddedDuringAContactHearsItsEnd) {
  GameObject* ball = Ball("ball", {0, 0.2f});
  GameObject* floor = Floor();
  Step();
  ASSERT_TRUE(journal().empty()) << "no one answers yet";
  // The contact has already begun unheard, so the floor gets an end without a begin. Handlers must
  // be ready for that.
  Recorder(floor);
  Shape(ball).SetEnabled(false);
  Step();
  EXPECT_EQ(journal(), (Journal{"floor:CollisionExit:ball"}));
}

TEST_F(PhysicsContacts, OnlyEnabledComponentsHearReports) {
  GameObject* ball = Ball("ball", {0, 0.2f});
  GameObject* floor = Floor();
  // The recorder is disabled before the first step, so the ball stays silent while the floor still
  // hears the same contact.
  Recorder(ball).SetEnabled(false);
  Recorder(floor);
  Step();
  EXPECT_EQ(journal(), (Journal{"floor:CollisionEnter:ball"}));
}

// Reports skip the components whose type has no handler for them; a type
// derived without its own registration keeps every handler it defines.
TEST_F(PhysicsContacts, EachComponentHearsTheKindsOfReportItsTypeDefines) {
  GameObject* plain = Ball("plain", {0, 0.2f});
  GameObject* derived = Ball("derived", {3, 0.2f});
  plain->AddComponent<SolidEars>();
  derived->AddComponent<SolidAndTriggerEars>();
  Floor("floor", 0, 20);
  // The zone covers both balls, so the missing trigger line for "plain" is due to its type and not
  // to its place.
  Zone("zone", {1.5f, 0.2f}, {20, 1});
  Step();
  Journal heard = journal();
  // The order between the two balls is not what is tested here, so the lines are sorted before
  // comparing.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (Journal{"derived:solid:floor", "derived:trigger:zone", "plain:solid:floor"}));
}

TEST_F(PhysicsContacts, AConcaveColliderMadeOfSeveralPiecesReportsAContactOnce) {
  GameObject* u = scene.CreateObject("u");
  u->AddComponent<PolygonCollider2D>()->points = {{-2, 0}, {2, 0},  {2, 2},  {1, 2},
                                                  {1, 1},  {-1, 1}, {-1, 2}, {-2, 2}};
  Recorder(u);
  // The notch is 2 wide and the ball 2.4, so it overlaps the base and both arms. Those pieces
  // belong to one collider and must give one begin and one end.
  GameObject* ball = Ball("ball", {0, 1}, 1.2f);
  Step();
  EXPECT_EQ(journal(), (Journal{"u:CollisionEnter:ball"}));
  ball->SetPosition({0, 20, 0});
  Step();
  EXPECT_EQ(journal(), (Journal{"u:CollisionEnter:ball", "u:CollisionExit:ball"}));
}

// --- layers ---

struct LayerCase {
  int a, b;
  bool touch;
};

class LayerMatrix : public PhysicsContacts, public ::testing::WithParamInterface<LayerCase> {
 protected:
  // Static because it is called to make the base class's argument, before the fixture itself
  // exists.
  static PhysicsSettings Settings() {
    PhysicsSettings s;
    s.IgnoreLayerCollision(8, 8);
    // Set in one order only, while the cases below try 13 with 9 and 9 with 13, so the rule must
    // hold both ways.
    s.IgnoreLayerCollision(13, 9);
    return s;
  }
  LayerMatrix() : PhysicsContacts(Settings()) {}
};

TEST_P(LayerMatrix, TwoBallsTouchUnlessTheirLayerPairIsIgnored) {
  const LayerCase& c = GetParam();
  GameObject* left = Ball("left", {-1, 0});
  GameObject* right = Ball("right", {1, 0});
  left->SetLayer(c.a);
  right->SetLayer(c.b);
  Recorder(left);
  Body(left).SetVelocity({5, 0});
  Body(right).SetVelocity({-5, 0});
  // Each ball moves up to 3 units, enough to meet at x = 0 or pass right through.
  Step(30);
  EXPECT_EQ(!journal().empty(), c.touch);
  // An untouched ball keeps its speed of 5, so dropping below 4 shows a real collision and not
  // merely a report.
  EXPECT_EQ(Body(left).velocity().x < 4, c.touch);
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrix,
                         ::testing::Values(LayerCase{8, 8, false}, LayerCase{8, 9, true},
                                           LayerCase{13, 9, false}, LayerCase{9, 13, false},
                                           LayerCase{0, 0, true}, LayerCase{13, 12, true}));

TEST_F(PhysicsContacts, IgnoringALayerPairFromCodeEndsTheirContactsAtTheNextStep) {
  GameObject* ball = Ball("ball", {0, 0.2f});
  GameObject* floor = Floor();
  ball->SetLayer(8);
  floor->SetLayer(12);
  Recorder(ball);
  Step();
  ASSERT_EQ(journal(), (Journal{"ball:CollisionEnter:floor"}));
  // The pair is given in the opposite order to the one asked for in the next line. The objects are
  // already touching, so ignoring them has to end a live contact.
  Physics2D::IgnoreLayerCollision(12, 8);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 12));
  Step();
  EXPECT_EQ(journal(), (Journal{"ball:CollisionEnter:floor", "ball:CollisionExit:floor"}));
  Physics2D::IgnoreLayerCollision(12, 8, false);
  // Layers 8 and 12 may touch again, but the floor moves to layer 3, which is ignored before the
  // next step, so no new contact may begin.
  floor->SetLayer(3);
  physics->IgnoreLayerCollision(3, 8);
  Step();
  EXPECT_EQ(journal().size(), 2u);
  floor->SetLayer(4);  // a layer change reaches the world too
  Step();
  EXPECT_EQ(journal().back(), "ball:CollisionEnter:floor");
}
