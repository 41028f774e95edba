#include "core/single.h"

#include <gtest/gtest.h>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "unit/core/game_test_env.h"

namespace {

class SingleProbe : public pf::ComponentOf<SingleProbe, Single<SingleProbe>> {};

// Asks for itself while being created, as a controller's Awake may.
class SelfAskingProbe : public pf::ComponentOf<SelfAskingProbe, Single<SelfAskingProbe>> {
 public:
  void Awake() override { seenInAwake = Single<SelfAskingProbe>::Instance(); }
  SelfAskingProbe* seenInAwake = nullptr;
};

// Renames its object on creation, as the native bridge does.
class RenamingProbe : public pf::ComponentOf<RenamingProbe, Single<RenamingProbe>> {
 public:
  void Awake() override { gameObject().SetName("RenamedByItself"); }
};

}  // namespace

PF_REGISTER_COMPONENT(SingleProbe)
PF_REGISTER_COMPONENT(SelfAskingProbe)
PF_REGISTER_COMPONENT(RenamingProbe)

class SingleInstance : public game_test::GameTest {
 protected:
  int ProbeCount() { return static_cast<int>(scene().FindObjectsOfType<SingleProbe>(true).size()); }
  pf::LogCapture log;
};

TEST_F(SingleInstance, CreatesOneNamedSurvivingObjectWhenTheSceneHasNone) {
  SingleProbe* first = Single<SingleProbe>::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "(single) SingleProbe");
  EXPECT_TRUE(first->gameObject().dontDestroyOnLoad());
  EXPECT_TRUE(log.Contains(pf::LogLevel::Info, "[Single] An instance of SingleProbe"));

  EXPECT_EQ(Single<SingleProbe>::Instance(), first);
  EXPECT_EQ(ProbeCount(), 1);
}

TEST_F(SingleInstance, FindsTheObjectAlreadyInTheScene) {
  auto* placed = scene().CreateObject("placed")->AddComponent<SingleProbe>();
  EXPECT_EQ(Single<SingleProbe>::Instance(), placed);
  EXPECT_EQ(ProbeCount(), 1);
}

TEST_F(SingleInstance, LooksAmongActiveObjectsOnly) {
  pf::GameObject* hidden = scene().CreateObject("hidden");
  hidden->AddComponent<SingleProbe>();
  hidden->SetActive(false);

  SingleProbe* found = Single<SingleProbe>::Instance();
  EXPECT_EQ(found->gameObject().name(), "(single) SingleProbe");
  EXPECT_EQ(ProbeCount(), 2);
}

TEST_F(SingleInstance, TwoObjectsInTheSceneLogTheErrorAndGiveOneOfThem) {
  auto* a = scene().CreateObject("a")->AddComponent<SingleProbe>();
  auto* b = scene().CreateObject("b")->AddComponent<SingleProbe>();

  SingleProbe* got = Single<SingleProbe>::Instance();
  EXPECT_TRUE(got == a || got == b);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error,
                           "[Single] Something went really wrong  - there should never be more "
                           "than 1 singleton! Reopenning the scene might fix it."));
  EXPECT_EQ(ProbeCount(), 2);
}

TEST_F(SingleInstance, AnswersNothingForGoodOnceTheObjectIsDestroyed) {
  SingleProbe* probe = Single<SingleProbe>::Instance();
  scene().Destroy(&probe->gameObject());
  engine().Step(0.016);

  const std::string warning =
      "[Single] Instance 'SingleProbe' already destroyed on application quit. Won't create again "
      "- returning null.";
  EXPECT_EQ(Single<SingleProbe>::Instance(), nullptr);
  EXPECT_EQ(Single<SingleProbe>::Instance(), nullptr);
  EXPECT_EQ(log.Count(warning), 2);
  EXPECT_EQ(ProbeCount(), 0);
}

TEST_F(SingleInstance, DestroyingAnotherObjectOfTheTypeKeepsTheCachedOne) {
  SingleProbe* cached = Single<SingleProbe>::Instance();
  pf::GameObject* other = scene().CreateObject("other");
  other->AddComponent<SingleProbe>();
  scene().Destroy(other);
  engine().Step(0.016);

  EXPECT_EQ(Single<SingleProbe>::Instance(), cached);
}

TEST_F(SingleInstance, ATypeThatAsksForItselfWhileBeingCreatedGetsItselfWithoutDeadlock) {
  SelfAskingProbe* probe = Single<SelfAskingProbe>::Instance();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->seenInAwake, probe);
  EXPECT_EQ(scene().FindObjectsOfType<SelfAskingProbe>().size(), 1u);
}

TEST_F(SingleInstance, ATypeThatNamesItsObjectWhenCreatedKeepsThatName) {
  EXPECT_EQ(Single<RenamingProbe>::Instance()->gameObject().name(), "RenamedByItself");
}
