/*
 * Checks when a component's lifecycle steps run and how scene objects are found, moved and
 * destroyed. Recorder writes each step it gets into one static journal, which the fixture clears
 * before a test; the tests change the scene, step the engine where frames matter and compare the
 * exact order of the lines. One test builds its own engine inside a block, so that what happens
 * during the engine's destruction can be read from a second static list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/component_registry.h"
#include "platform/engine.h"

using namespace pf;

namespace {

// Records every lifecycle step of every instance into one shared journal.
class Recorder : public ComponentOf<Recorder> {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  std::string tag = "r";
  template <class F>
  static void Fields(F& f) {
    f.Field("tag", &Recorder::tag);
  }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* step) { Journal().push_back(tag + ":" + step); }
};
PF_REGISTER_COMPONENT(Recorder)

// Looks the scene up while it is destroyed, as a controller leaving an event
// hub that it never found does.
class LeavingLooker : public ComponentOf<LeavingLooker> {
 public:
  static std::vector<std::size_t>& Seen() {
    static std::vector<std::size_t> seen;
    return seen;
  }
  void OnDestroy() override {
    // The count is taken during teardown, while ActiveScene must still answer. It goes to a static
    // list because this component is gone by the time the test looks.
    Seen().push_back(ActiveScene().FindObjectsOfType<Recorder>().size());
  }
};
PF_REGISTER_COMPONENT(LeavingLooker)

class SceneLifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::Journal().clear(); }
  std::vector<std::string>& journal() { return Recorder::Journal(); }
  pf::Engine engine;
  pf::Scene& scene = engine.scene();
};

}  // namespace

TEST_F(SceneLifecycle, AnActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* o = scene.CreateObject("a");
  o->AddComponent<Recorder>()->tag = "a";
  // Awake and OnEnable ran under the default tag, before the tag was set.
  journal().clear();
  engine.Step(0.016);
  engine.Step(0.016);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
}

TEST_F(SceneLifecycle, AnObjectBuiltHiddenWakesWhenFirstShown) {
  auto tree = std::make_unique<GameObject>("hidden");
  // Hiding the object before AddComponent is what holds Awake back; adding the tree to the scene
  // then wakes nothing.
  tree->SetActive(false);
  tree->AddComponent<Recorder>()->tag = "h";
  GameObject* o = scene.Add(std::move(tree));
  engine.Step(0.016);
  EXPECT_TRUE(journal().empty());
  o->SetActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
  // Hidden and shown again before any further frame: OnDisable and OnEnable are journaled again,
  // but Awake is not, and Start waits for the step below.
  o->SetActive(false);
  o->SetActive(true);
  engine.Step(0.016);
  EXPECT_EQ(journal(), (std::vector<std::string>{"h:Awake", "h:OnEnable", "h:OnDisable",
                                                 "h:OnEnable", "h:Start", "h:Update"}));
}

TEST_F(SceneLifecycle, DeactivatingAParentDisablesTheSubtreeButNotAnAlreadyHiddenChild) {
  GameObject* parent = scene.CreateObject("p");
  GameObject* shown = scene.CreateObject("shown", parent);
  GameObject* hidden = scene.CreateObject("hidden", parent);
  // Hidden before its Recorder is added, so that Recorder is never enabled and has no OnDisable to
  // report when the parent goes.
  hidden->SetActive(false);
  shown->AddComponent<Recorder>()->tag = "s";
  hidden->AddComponent<Recorder>()->tag = "h";
  journal().clear();
  parent->SetActive(false);
  EXPECT_EQ(journal(), (std::vector<std::string>{"s:OnDisable"}));
  EXPECT_FALSE(shown->activeInHierarchy());
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(SceneLifecycle, DestructionIsDeferredToTheEndOfTheFrame) {
  GameObject* o = scene.CreateObject("doomed");
  o->AddComponent<Recorder>()->tag = "d";
  scene.CreateObject("child", o)->AddComponent<Recorder>()->tag = "c";
  engine.Step(0.016);
  journal().clear();
  scene.Destroy(o);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(scene.Find("doomed"), nullptr);  // already gone for lookups
  scene.FlushDestroyed();
  // The whole subtree is disabled first, parent before child, and only then destroyed in the same
  // order.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"d:OnDisable", "c:OnDisable", "d:OnDestroy", "c:OnDestroy"}));
  EXPECT_EQ(scene.rootCount(), 0u);
}

// The engine's scene used to be gone for lookups while its objects were destroyed.
TEST(EngineShutdown, ALookupWhileTheSceneIsTornDownFindsWhatIsStillThere) {
  LeavingLooker::Seen().clear();
  {
    // The block ends the life of the engine, and with it the scene's, before Seen is compared.
    Engine engine;
    engine.scene().CreateObject("recorder")->AddComponent<Recorder>();
    engine.scene().CreateObject("looker")->AddComponent<LeavingLooker>();
  }
  // The last root goes first, so the recorder is still there.
  EXPECT_EQ(LeavingLooker::Seen(), std::vector<std::size_t>{1});
}

TEST_F(SceneLifecycle, DestroyingAParentAndItsChildInOneFrameIsSafe) {
  GameObject* p = scene.CreateObject("p");
  GameObject* c = scene.CreateObject("c", p);
  // The child is destroyed on its own and also lies inside the parent's subtree, so it is due for
  // destruction by two routes.
  scene.Destroy(c);
  scene.Destroy(p);
  engine.Step(0.016);
  EXPECT_EQ(scene.rootCount(), 0u);
}

TEST_F(SceneLifecycle, LookupsFindActiveObjectsByNameAndAnyObjectByPath) {
  GameObject* root = scene.CreateObject("root");
  GameObject* a = scene.CreateObject("a", root);
  GameObject* b = scene.CreateObject("b", a);
  // Only "a" is hidden, but that is enough for the scene lookup to miss "b", while a lookup from
  // an object still follows the path to it.
  a->SetActive(false);
  EXPECT_EQ(scene.Find("b"), nullptr);
  EXPECT_EQ(root->Find("a/b"), b);
  a->SetActive(true);
  EXPECT_EQ(scene.Find("b"), b);
  EXPECT_EQ(scene.Find("root/a/b"), b);
}

TEST_F(SceneLifecycle, WorldTransformComposesParentRotationAndScale) {
  GameObject* p = scene.CreateObject("p");
  p->SetLocalPosition({1, 2, 0});
  p->SetLocalRotation(90);
  p->SetLocalScale({2, 2, 1});
  GameObject* c = scene.CreateObject("c", p);
  c->SetLocalPosition({1, 0, 0});
  Vec3 w = c->position();
  // Scale doubles (1, 0) to (2, 0), the 90 degree turn makes it (0, 2), and adding the parent's
  // position (1, 2) gives (1, 4).
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  c->SetPosition({5, 5, 0});
  EXPECT_NEAR(c->position().x, 5, 1e-5);
  EXPECT_NEAR(c->position().y, 5, 1e-5);
  // Up is (0, 1) turned by the parent's 90 degrees, which is (-1, 0).
  EXPECT_NEAR(c->up().x, -1, 1e-5);
}

TEST_F(SceneLifecycle, ReparentingKeepsTheWorldPositionAndMovingToLastSiblingReorders) {
  GameObject* a = scene.CreateObject("a");
  a->SetLocalPosition({3, 0, 0});
  GameObject* b = scene.CreateObject("b");
  GameObject* c = scene.CreateObject("c", a);
  c->SetPosition({1, 1, 0});
  // The old parent is offset by 3 in x, so the local position must be worked out anew for the
  // world x to stay 1.
  c->SetParent(b);
  EXPECT_EQ(c->parent(), b);
  EXPECT_NEAR(c->position().x, 1, 1e-5);
  GameObject* d = scene.CreateObject("d", b);
  c->SetAsLastSibling();
  EXPECT_EQ(b->child(0), d);
  EXPECT_EQ(b->child(1), c);
}
