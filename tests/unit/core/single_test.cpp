/*
 * Pins how Single finds, caches and forgets the one component of a type in a scene. Two of the
 * probes take Single as their component base, while RegisteredProbe has a plain base and must
 * register and unregister itself. Answers are compared with objects placed in the scene, and the
 * probe count shows that asking for an instance creates nothing. Where an object is destroyed, the
 * engine steps a frame before the next lookup.
 */
#include "core/single.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "unit/core/game_test_env.h"

namespace {

class SingleProbe : public pf::ComponentOf<SingleProbe, Single<SingleProbe>> {};

// Asks for itself while it wakes, as a controller's Awake may.
class SelfAskingProbe : public pf::ComponentOf<SelfAskingProbe, Single<SelfAskingProbe>> {
 public:
  // The question comes before AddComponent has returned to the test, so the lookup must already
  // give this object and must not wait for its own result.
  void Awake() override { seenInAwake = Single<SelfAskingProbe>::Instance(); }
  SelfAskingProbe* seenInAwake = nullptr;
};

// A controller whose base is another component registers itself instead.
class RegisteredProbe : public pf::ComponentOf<RegisteredProbe> {
 public:
  void Awake() override { Single<RegisteredProbe>::Register(this); }
  // Clears the registration so that Instance answers null afterwards and a later probe can take
  // the place.
  void OnDestroy() override { Single<RegisteredProbe>::Unregister(this); }
};

}  // namespace

PF_REGISTER_COMPONENT(SingleProbe)
PF_REGISTER_COMPONENT(SelfAskingProbe)
PF_REGISTER_COMPONENT(RegisteredProbe)

class SingleInstance : public game_test::GameTest {
 protected:
  // Passing true includes inactive objects, so a hidden probe still counts.
  int ProbeCount() { return static_cast<int>(scene().FindObjectsOfType<SingleProbe>(true).size()); }
  SingleProbe* Place(const std::string& name = "placed") {
    return scene().CreateObject(name)->AddComponent<SingleProbe>();
  }
  pf::LogCapture log;
};

TEST_F(SingleInstance, AnswersNullAndMakesNothingWhenTheSceneHasNone) {
  EXPECT_EQ(Single<SingleProbe>::Instance(), nullptr);
  EXPECT_EQ(ProbeCount(), 0);
}

TEST_F(SingleInstance, FindsTheObjectAlreadyInTheScene) {
  SingleProbe* placed = Place();
  EXPECT_EQ(Single<SingleProbe>::Instance(), placed);
  EXPECT_EQ(Single<SingleProbe>::Instance(), placed);
  EXPECT_EQ(ProbeCount(), 1);
}

// A hidden controller used to be replaced by a new, empty one.
TEST_F(SingleInstance, AHiddenObjectIsNotFoundAndNoEmptyOneIsMade) {
  pf::GameObject* hidden = scene().CreateObject("hidden");
  hidden->AddComponent<SingleProbe>();
  hidden->SetActive(false);

  EXPECT_EQ(Single<SingleProbe>::Instance(), nullptr);
  EXPECT_EQ(ProbeCount(), 1);
}

TEST_F(SingleInstance, AnObjectFoundOnceIsKeptWhileItIsHidden) {
  SingleProbe* placed = Place();
  ASSERT_EQ(Single<SingleProbe>::Instance(), placed);
  // Hiding comes after the first lookup, so the cached pointer answers. The test above hides the
  // object before anyone has asked and gets null.
  placed->gameObject().SetActive(false);
  EXPECT_EQ(Single<SingleProbe>::Instance(), placed);
}

TEST_F(SingleInstance, TwoObjectsInTheSceneLogTheErrorAndGiveOneOfThem) {
  SingleProbe* a = Place("a");
  SingleProbe* b = Place("b");

  SingleProbe* got = Single<SingleProbe>::Instance();
  // Which of the two is returned is left open; only an answer outside the pair would be wrong.
  EXPECT_TRUE(got == a || got == b);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error,
                           "[Single] Something went really wrong  - there should never be more "
                           "than 1 singleton! Reopenning the scene might fix it."));
  EXPECT_EQ(ProbeCount(), 2);
}

TEST_F(SingleInstance, AnswersNothingForGoodOnceTheObjectIsDestroyed) {
  SingleProbe* probe = Place();
  ASSERT_EQ(Single<SingleProbe>::Instance(), probe);
  scene().Destroy(&probe->gameObject());
  engine().Step(0.016);

  const std::string warning =
      "[Single] Instance 'SingleProbe' already destroyed on application quit. Won't create again "
      "- returning null.";
  EXPECT_EQ(Single<SingleProbe>::Instance(), nullptr);
  EXPECT_EQ(Single<SingleProbe>::Instance(), nullptr);
  // The warning comes with each request and not just the first, so two calls log it twice.
  EXPECT_EQ(log.Count(warning), 2);
  EXPECT_EQ(ProbeCount(), 0);
}

TEST_F(SingleInstance, DestroyingAnotherObjectOfTheTypeKeepsTheCachedOne) {
  SingleProbe* cached = Place();
  // The instance must be cached before the second object exists, otherwise the lookup would meet
  // two candidates and this would test the error case instead.
  ASSERT_EQ(Single<SingleProbe>::Instance(), cached);
  pf::GameObject* other = scene().CreateObject("other");
  other->AddComponent<SingleProbe>();
  scene().Destroy(other);
  engine().Step(0.016);

  EXPECT_EQ(Single<SingleProbe>::Instance(), cached);
}

TEST_F(SingleInstance, ATypeThatAsksForItselfWhileWakingGetsItselfWithoutDeadlock) {
  SelfAskingProbe* probe = scene().CreateObject("asking")->AddComponent<SelfAskingProbe>();
  EXPECT_EQ(probe->seenInAwake, probe);
  EXPECT_EQ(Single<SelfAskingProbe>::Instance(), probe);
}

TEST_F(SingleInstance, ARegisteredControllerIsFoundWhileHiddenAndForgottenWhenDestroyed) {
  auto* probe = scene().CreateObject("registered")->AddComponent<RegisteredProbe>();
  probe->gameObject().SetActive(false);
  EXPECT_EQ(Single<RegisteredProbe>::Instance(), probe);

  scene().Destroy(&probe->gameObject());
  engine().Step(0.016);
  EXPECT_EQ(Single<RegisteredProbe>::Instance(), nullptr);

  // Unlike SingleProbe, a type that registers itself is not closed for good by a destruction: the
  // next object registers in its own Awake and is found.
  auto* next = scene().CreateObject("next")->AddComponent<RegisteredProbe>();
  EXPECT_EQ(Single<RegisteredProbe>::Instance(), next);
}

TEST_F(SingleInstance, GetGivesTheControllerItFinds) {
  SingleProbe* placed = Place();
  EXPECT_EQ(&Single<SingleProbe>::Get(), placed);
}

using SingleInstanceDeathTest = SingleInstance;

TEST_F(SingleInstanceDeathTest, GetWithoutTheControllerFailsLoudlyInsteadOfDereferencingNull) {
  // This style runs the death test by executing the test binary again, instead of only forking a
  // process that may already have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH((void)Single<SingleProbe>::Get(), "");
}
