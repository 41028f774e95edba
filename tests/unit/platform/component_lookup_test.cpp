// Lookups of components by type: by their own type or any base, the same
// answer however often and in whatever order types are asked for.
#include <gtest/gtest.h>

#include "platform/engine.h"

using namespace pf;

namespace {

// ComponentOf takes the class itself and then its component base. Round and Square pass Shape as
// that second argument, which ties them to lookups by Shape.
class Shape : public ComponentOf<Shape> {};
class Round : public ComponentOf<Round, Shape> {};
class Square : public ComponentOf<Square, Shape> {};

// A component whose Component part does not start the object.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
// Tagged comes first and has a virtual destructor and a field, so the Component part of a Marked
// lies at a non-zero offset. Turning a Component pointer into a Marked pointer has to adjust the
// address.
class Marked : public Tagged, public ComponentOf<Marked> {};

class ComponentLookup : public ::testing::Test {
 protected:
  Engine engine;
  // Refers into engine, so engine must stay declared above it.
  Scene& scene = engine.scene();
};

}  // namespace

TEST_F(ComponentLookup, AskingAgainAndAlternatingTypesGivesTheSameAnswers) {
  GameObject* a = scene.CreateObject("a");
  Round* round = a->AddComponent<Round>();
  GameObject* b = scene.CreateObject("b");
  Square* square = b->AddComponent<Square>();
  // Each pass switches both type and object between questions, so an answer remembered for one
  // type or object and handed out for another would show up. The second and third passes repeat
  // questions already answered.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a->GetComponent<Shape>(), round);
    EXPECT_EQ(a->GetComponent<Round>(), round);
    // Round and Square are siblings that share only Shape, so neither may be found as the other.
    EXPECT_EQ(a->GetComponent<Square>(), nullptr);
    EXPECT_EQ(b->GetComponent<Shape>(), square);
    EXPECT_EQ(b->GetComponent<Round>(), nullptr);
    EXPECT_EQ(b->GetComponent<Square>(), square);
  }
}

TEST_F(ComponentLookup, ManyTypesAskedForInTurnAreAllFoundRight) {
  // More types than any small memory of answers holds.
  class T0 : public ComponentOf<T0, Shape> {};
  class T1 : public ComponentOf<T1, Shape> {};
  class T2 : public ComponentOf<T2, Shape> {};
  class T3 : public ComponentOf<T3, Shape> {};
  class T4 : public ComponentOf<T4, Shape> {};
  class T5 : public ComponentOf<T5, Shape> {};
  class T6 : public ComponentOf<T6, Shape> {};
  class T7 : public ComponentOf<T7, Shape> {};
  class T8 : public ComponentOf<T8, Shape> {};
  GameObject* o = scene.CreateObject("o");
  // A braced list is evaluated left to right, so made[i] is the component of type Ti, and
  // comparing with GetComponents also checks the order of adding.
  std::vector<Shape*> made = {o->AddComponent<T0>(), o->AddComponent<T1>(), o->AddComponent<T2>(),
                              o->AddComponent<T3>(), o->AddComponent<T4>(), o->AddComponent<T5>(),
                              o->AddComponent<T6>(), o->AddComponent<T7>(), o->AddComponent<T8>()};
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(o->GetComponents<Shape>(), made);
    EXPECT_EQ(o->GetComponent<T8>(), made[8]);
    EXPECT_EQ(o->GetComponent<T0>(), made[0]);
    // Nine other kinds of Shape are present, yet no Round was added.
    EXPECT_EQ(o->GetComponent<Round>(), nullptr);
  }
}

TEST_F(ComponentLookup, AComponentBehindAnotherBaseIsFoundAtItsOwnAddress) {
  GameObject* o = scene.CreateObject("o");
  Marked* marked = o->AddComponent<Marked>();
  for (int i = 0; i < 2; ++i) {
    Marked* found = o->GetComponent<Marked>();
    ASSERT_EQ(found, marked);
    // Reads through the found pointer: a wrongly adjusted address would not give the 7 set in
    // Tagged.
    EXPECT_EQ(found->tag, 7);
  }
}
