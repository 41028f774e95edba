// Which components the frame loop steps: only the steps a type defines, kept
// right through every change of the hierarchy between and during frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/time.h"

using namespace pf;

namespace {

// One list shared by the tests of this file, as a function-local static lives until the program
// ends. FrameSteps empties it when built, so lines of an earlier test do not leak into the next.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "<object>:<step>" for every per-frame step it gets.
class Stepper : public ComponentOf<Stepper> {
 public:
  // Runs after this object's "Update" line is written, in the middle of the Update pass, so a test
  // can change the hierarchy before later steppers get their turn. An empty function is skipped.
  std::function<void()> onUpdate;
  void FixedUpdate() override { Log("Fixed"); }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    Log("Late");
    if (onLate) onLate();
  }
  // The same hook for LateUpdate: the Update pass is over by then, so a change made here reaches
  // only the rest of the LateUpdate pass and later frames.
  std::function<void()> onLate;

 private:
  void Log(const char* step) { Journal().push_back(gameObject().name() + ":" + step); }
};

// Defines no step of its own; a type derived from it without ComponentOf may.
class Quiet : public ComponentOf<Quiet> {};
// ComponentOf gets Quiet as its argument here, not LoudQuiet, so the override below has to be
// noticed although the base template never names this type.
class LoudQuiet : public Quiet {
 public:
  void Update() override { Journal().push_back(gameObject().name() + ":Update"); }
};

class FrameSteps : public ::testing::Test {
 protected:
  FrameSteps() { Journal().clear(); }
  // One frame without a fixed step.
  std::vector<std::string> Frame() {
    // Clearing first means the returned copy holds this frame's lines only.
    Journal().clear();
    engine.Step(0.001);
    return Journal();
  }
  static std::vector<std::string> Updates(std::vector<std::string> names) {
    // The list is taken by value and edited in place: {"a", "z"} becomes {"a:Update", "z:Update"}.
    for (auto& n : names) n += ":Update";
    return names;
  }
  static std::vector<std::string> UpdatesIn(const std::vector<std::string>& journal) {
    std::vector<std::string> out;
    for (const std::string& line : journal)
      if (line.ends_with(":Update")) out.push_back(line);
    return out;
  }
  Engine engine;
  Scene& scene = engine.scene();
};

}  // namespace

TEST_F(FrameSteps, EachStepReachesTheTypesThatDefineItInHierarchyOrder) {
  GameObject* a = scene.CreateObject("a");
  a->AddComponent<Quiet>();
  a->AddComponent<Stepper>();
  scene.CreateObject("b", a)->AddComponent<Stepper>();
  Journal().clear();
  // A full fixed interval makes one fixed step due in this frame, which the much shorter step in
  // Frame avoids.
  engine.Step(kFixedDeltaTime);
  // Each pass goes through both objects before the next begins, parent "a" ahead of child "b".
  // Quiet on "a" adds no line.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Fixed", "b:Fixed", "a:Update", "b:Update",
                                                 "a:Late", "b:Late"}));
}

TEST_F(FrameSteps, ATypeDerivedWithoutItsOwnRegistrationStillGetsTheStepsItDefines) {
  scene.CreateObject("loud")->AddComponent<LoudQuiet>();
  Frame();
  EXPECT_EQ(Frame(), Updates({"loud"}));
}

struct HierarchyCase {
  const char* what;
  // Builds the scene (a stepper named "s" somewhere), lets one frame pass,
  // then changes it.
  std::function<void(Scene&)> build;
  std::function<void(Scene&)> change;
  // Object names in the order their Update is expected, without the ":Update" ending. An empty
  // list means that nothing may step.
  std::vector<std::string> updatedAfter;
};

class HierarchyChange : public FrameSteps, public ::testing::WithParamInterface<HierarchyCase> {};

// One frame runs between build and change, so the engine has already worked with the old hierarchy
// when it changes. Only the Update lines of the third frame are compared.
TEST_P(HierarchyChange, TheNextFramesStepExactlyTheActiveEnabledSteppers) {
  GetParam().build(scene);
  Frame();
  GetParam().change(scene);
  Frame();  // new components start here
  EXPECT_EQ(UpdatesIn(Frame()), Updates(GetParam().updatedAfter)) << GetParam().what;
}

GameObject* Named(Scene& s, const char* path) { return s.Find(path); }

// The tests are called Case0 to Case6 by index, because the sentences in what contain spaces,
// which GoogleTest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Changes, HierarchyChange,
    ::testing::Values(
        HierarchyCase{"a stepper added under a subtree that had none",
                      [](Scene& s) { s.CreateObject("leaf", s.CreateObject("quiet")); },
                      [](Scene& s) { Named(s, "quiet/leaf")->AddComponent<Stepper>(); },
                      {"leaf"}},
        HierarchyCase{"a subtree with a stepper moved from a hidden parent to a shown one",
                      [](Scene& s) {
                        GameObject* hidden = s.CreateObject("hidden");
                        // Hidden before the stepper is added, so it cannot start until the move
                        // puts it under an active parent.
                        hidden->SetActive(false);
                        s.CreateObject("s", hidden)->AddComponent<Stepper>();
                        s.CreateObject("shown");
                      },
                      [](Scene& s) { s.root(0)->child(0)->SetParent(Named(s, "shown")); },
                      {"s"}},
        HierarchyCase{"a subtree with a stepper moved under a hidden parent",
                      [](Scene& s) {
                        s.CreateObject("s", s.CreateObject("shown"))->AddComponent<Stepper>();
                        // The second root to be created, hence root(1) in the change below.
                        s.CreateObject("hidden")->SetActive(false);
                      },
                      [](Scene& s) { Named(s, "shown/s")->SetParent(s.root(1)); },
                      {}},
        HierarchyCase{"a destroyed stepper, then a new one on the same object",
                      [](Scene& s) { s.CreateObject("s")->AddComponent<Stepper>(); },
                      [](Scene& s) {
                        GameObject* o = Named(s, "s");
                        s.Destroy(o->GetComponent<Stepper>());
                        // Carries out the destruction at once instead of at the end of a frame, so
                        // the old stepper is gone before the new one is added.
                        s.FlushDestroyed();
                        // The new stepper sits on a child with another name, so the journal can
                        // tell it from the destroyed one.
                        s.CreateObject("t", o)->AddComponent<Stepper>();
                      },
                      {"t"}},
        HierarchyCase{"a detached tree with a stepper deep inside added to the scene",
                      [](Scene& s) { s.CreateObject("root"); },
                      [](Scene& s) {
                        auto top = std::make_unique<GameObject>("top");
                        auto mid = std::make_unique<GameObject>("mid");
                        auto leaf = std::make_unique<GameObject>("leaf");
                        // Must come before the move below, which leaves leaf empty. The tree is
                        // joined from the bottom up, each parent taking ownership of its child.
                        leaf->AddComponent<Stepper>();
                        mid->AddChild(std::move(leaf));
                        top->AddChild(std::move(mid));
                        s.Add(std::move(top), Named(s, "root"));
                      },
                      {"leaf"}},
        HierarchyCase{"siblings reordered",
                      [](Scene& s) {
                        GameObject* p = s.CreateObject("p");
                        s.CreateObject("first", p)->AddComponent<Stepper>();
                        s.CreateObject("second", p)->AddComponent<Stepper>();
                      },
                      [](Scene& s) { Named(s, "p/first")->SetAsLastSibling(); },
                      {"second", "first"}},
        HierarchyCase{"a stepper disabled and its object's parent hidden",
                      [](Scene& s) {
                        GameObject* p = s.CreateObject("p");
                        s.CreateObject("s", p)->AddComponent<Stepper>();
                        s.CreateObject("t", p)->AddComponent<Stepper>();
                        s.CreateObject("u")->AddComponent<Stepper>();
                      },
                      [](Scene& s) {
                        // Looked up while "p" is still active, so the lookup does not have to find
                        // an object under a hidden parent. "s" then stops through its own flag and
                        // "t" through its parent, while root "u" is untouched.
                        Named(s, "p/s")->GetComponent<Stepper>()->SetEnabled(false);
                        Named(s, "p")->SetActive(false);
                      },
                      {"u"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(FrameSteps, AStepperHiddenOrDestroyedByAnEarlierOneInTheSameFrameIsNotStepped) {
  auto* first = scene.CreateObject("first")->AddComponent<Stepper>();
  GameObject* hidden = scene.CreateObject("hidden");
  hidden->AddComponent<Stepper>();
  GameObject* doomed = scene.CreateObject("doomed");
  doomed->AddComponent<Stepper>();
  scene.CreateObject("last")->AddComponent<Stepper>();
  Frame();
  first->onUpdate = [&] {
    // Runs during the Update of "first", before either object has had its turn. Destroy is
    // deferred, so "doomed" still exists when the pass gets to its place and has to be skipped
    // there.
    hidden->SetActive(false);
    scene.Destroy(doomed);
  };
  EXPECT_EQ(Frame(),
            (std::vector<std::string>{"first:Update", "last:Update", "first:Late", "last:Late"}));
}

// Each list drops its stopped steppers only when it runs: the Update and
// LateUpdate lists still hold the hidden one when the fixed step puts the
// newly started one into every list.
TEST_F(FrameSteps, AStepperStartingNextToOneHiddenLateInTheFrameBeforeTakesItsPlace) {
  auto* first = scene.CreateObject("first")->AddComponent<Stepper>();
  GameObject* hidden = scene.CreateObject("hidden");
  hidden->AddComponent<Stepper>();
  GameObject* later = scene.CreateObject("later");
  later->SetActive(false);
  later->AddComponent<Stepper>();
  scene.CreateObject("last")->AddComponent<Stepper>();
  Frame();
  // The Updates are done by now, so "hidden" has its Update line but loses its Late one, and
  // "later" is shown too late to be stepped in this frame.
  first->onLate = [&] {
    hidden->SetActive(false);
    later->SetActive(true);
  };
  EXPECT_EQ(Frame(), (std::vector<std::string>{"first:Update", "hidden:Update", "last:Update",
                                               "first:Late", "last:Late"}));
  first->onLate = nullptr;
  Journal().clear();
  engine.Step(kFixedDeltaTime);
  // "later" fills the place between "first" and "last" in all three passes; a leftover of "hidden"
  // would show as an extra line.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"first:Fixed", "later:Fixed", "last:Fixed",
                                                 "first:Update", "later:Update", "last:Update",
                                                 "first:Late", "later:Late", "last:Late"}));
}

TEST_F(FrameSteps, AStepperShownDuringAFrameStartsAtTheNextOne) {
  auto* first = scene.CreateObject("first")->AddComponent<Stepper>();
  GameObject* later = scene.CreateObject("later");
  later->SetActive(false);
  later->AddComponent<Stepper>();
  Frame();
  // "later" comes after "first" in the hierarchy, yet showing it here must not let it into this
  // frame's Update or LateUpdate.
  first->onUpdate = [&] { later->SetActive(true); };
  EXPECT_EQ(Frame(), (std::vector<std::string>{"first:Update", "first:Late"}));
  first->onUpdate = nullptr;
  EXPECT_EQ(Frame(),
            (std::vector<std::string>{"first:Update", "later:Update", "first:Late", "later:Late"}));
}

TEST_F(FrameSteps, AStepperHiddenOrDisabledForAWhileIsSteppedAgainWhenBack) {
  GameObject* shown = scene.CreateObject("shown");
  shown->AddComponent<Stepper>();
  auto* toggled = scene.CreateObject("toggled")->AddComponent<Stepper>();
  Frame();
  shown->SetActive(false);
  // One stepper stops because its object is hidden, the other because the component itself is
  // disabled; each must come back through its own switch.
  toggled->SetEnabled(false);
  EXPECT_TRUE(UpdatesIn(Frame()).empty());
  EXPECT_TRUE(UpdatesIn(Frame()).empty());
  shown->SetActive(true);
  // A stepper that has started before is back in the very next frame, with no extra frame to start
  // in.
  EXPECT_EQ(UpdatesIn(Frame()), Updates({"shown"}));
  toggled->SetEnabled(true);
  EXPECT_EQ(UpdatesIn(Frame()), Updates({"shown", "toggled"}));
}

TEST_F(FrameSteps, AStepperThatStartsLaterIsSteppedAtItsPlaceInTheHierarchy) {
  GameObject* top = scene.CreateObject("top");
  scene.CreateObject("a", top)->AddComponent<Stepper>();
  GameObject* middle = scene.CreateObject("middle", top);
  GameObject* late = scene.CreateObject("late", middle);
  late->SetActive(false);
  late->AddComponent<Stepper>();
  scene.CreateObject("z")->AddComponent<Stepper>();
  Frame();
  late->SetActive(true);
  Frame();  // it starts here
  // "late" started last but steps between "a" and "z", so the order follows the hierarchy and not
  // the order of starting.
  EXPECT_EQ(UpdatesIn(Frame()), Updates({"a", "late", "z"}));
  // Objects added before it since: the order is taken again.
  GameObject* early = scene.CreateObject("early", middle);
  // Created after "late" under the same parent; index 0 puts it ahead of "late".
  early->SetSiblingIndex(0);
  early->SetActive(false);
  early->AddComponent<Stepper>();
  // A second stepper on one object, which gives "late" two lines in the list below.
  auto* second = late->AddComponent<Stepper>();
  Frame();
  early->SetActive(true);
  Frame();
  EXPECT_EQ(UpdatesIn(Frame()), Updates({"a", "early", "late", "late", "z"}));
  EXPECT_TRUE(second->started());
}
