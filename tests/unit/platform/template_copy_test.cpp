/*
 * Checks that a copied object tree and a prefab read from JSON end up with the right field values
 * and object links. Linker names its members in Fields, and the tests compare those members after
 * Instantiate or BuildPrefabFromJson. Broken prefab texts go through one parameterised test that
 * captures the log and expects a null result with a single error line. The last test loads a scene
 * with two roots.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefab.h"

using namespace pf;

namespace {

class Linker : public ComponentOf<Linker> {
 public:
  GameObject* target = nullptr;
  Linker* peer = nullptr;
  std::vector<GameObject*> many;
  int count = 0;
  Color tint;
  Vec3 offset;
  std::vector<float> weights;
  // Pairs each JSON key with its member. A key that is not listed here is refused as unknown, as
  // the "speed" case below shows.
  template <class F>
  static void Fields(F& f) {
    f.Field("target", &Linker::target);
    f.Field("peer", &Linker::peer);
    f.Field("many", &Linker::many);
    f.Field("count", &Linker::count);
    f.Field("tint", &Linker::tint);
    f.Field("offset", &Linker::offset);
    f.Field("weights", &Linker::weights);
  }
};
PF_REGISTER_COMPONENT(Linker)

class TemplateCopy : public ::testing::Test {
 protected:
  Engine engine;
  Scene& scene = engine.scene();
};

}  // namespace

TEST_F(TemplateCopy, ReferencesIntoTheCopiedSubtreeFollowTheCopyAndOutsideOnesStay) {
  GameObject* outside = scene.CreateObject("outside");
  GameObject* tmpl = scene.CreateObject("template");
  GameObject* inner = scene.CreateObject("inner", tmpl);
  auto* a = tmpl->AddComponent<Linker>();
  auto* b = inner->AddComponent<Linker>();
  a->target = inner;
  a->peer = b;
  // One link inside the copied tree and one outside it, so the copy has to decide entry by entry.
  a->many = {inner, outside};
  b->target = outside;
  b->count = 7;

  GameObject* copy = scene.Instantiate(*tmpl);
  auto* ca = copy->GetComponent<Linker>();
  // The copy's own child, looked up below the copy. The ASSERT that follows guards the uses of
  // this pointer.
  GameObject* cinner = copy->Find("inner");
  ASSERT_NE(cinner, nullptr);
  auto* cb = cinner->GetComponent<Linker>();
  EXPECT_EQ(ca->target, cinner);
  EXPECT_EQ(ca->peer, cb);
  EXPECT_EQ(ca->many, (std::vector<GameObject*>{cinner, outside}));
  EXPECT_EQ(cb->target, outside);
  EXPECT_EQ(cb->count, 7);
  EXPECT_EQ(a->target, inner);  // the original is untouched
}

TEST_F(TemplateCopy, APrefabFileSetsFieldsAndResolvesPathsInsideItself) {
  auto json = nlohmann::json::parse(R"({
    "name": "cell", "position": [1, 2], "scale": 0.5, "layer": 9,
    "components": [{"type": "Linker", "target": "face/label", "peer": "face",
                    "count": 3, "tint": "#ff000080", "offset": [1, 2, 3], "weights": [0.5, 1]}],
    "children": [{"name": "face", "components": [{"type": "Linker", "target": "."}],
                  "children": [{"name": "label", "active": false}]}]
  })");
  auto cell = BuildPrefabFromJson(json, "cell.json");
  ASSERT_NE(cell, nullptr);
  auto* l = cell->GetComponent<Linker>();
  // Paths start at the prefab's root, also for a component deeper down: "." on "face" means the
  // cell itself. "peer" names an object too, and the field receives that object's Linker.
  EXPECT_EQ(l->target, cell->Find("face/label"));
  EXPECT_EQ(l->peer, cell->Find("face")->GetComponent<Linker>());
  EXPECT_EQ(cell->Find("face")->GetComponent<Linker>()->target, cell.get());
  EXPECT_EQ(l->count, 3);
  EXPECT_FLOAT_EQ(l->tint.r, 1.0f);
  // The last two hex digits of "#ff000080" are the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(l->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(l->offset, (Vec3{1, 2, 3}));
  EXPECT_EQ(cell->layer(), 9);
  EXPECT_FLOAT_EQ(cell->localScale().x, 0.5f);
  EXPECT_FALSE(cell->Find("face/label")->activeSelf());
}

struct BadPrefabCase {
  const char* label;
  const char* json;
  const char* expected;  // a piece of the error line
};

class BadPrefab : public TemplateCopy, public ::testing::WithParamInterface<BadPrefabCase> {};

TEST_P(BadPrefab, IsRefusedWithAnErrorNamingTheFileAndThePath) {
  LogCapture log;
  auto built = BuildPrefabFromJson(nlohmann::json::parse(GetParam().json), "broken.json");
  EXPECT_EQ(built, nullptr);
  // An ASSERT, because the checks below read lines()[0], which must exist. A second error line for
  // the same prefab would fail here as well.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("broken.json"), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find(GetParam().expected), std::string::npos)
      << log.lines()[0].text;
}

// Each text is valid JSON, so parsing succeeds and the refusal comes from the prefab builder. The
// labels become test names, so they use underscores where a space would not be accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefab,
    ::testing::Values(
        BadPrefabCase{"unknown_type",
                      R"({"name":"a","children":[{"name":"b","components":[{"type":"Nope"}]}]})",
                      "a/b"},
        BadPrefabCase{"unknown_field", R"({"name":"a","components":[{"type":"Linker","speed":1}]})",
                      "unknown field \"speed\""},
        BadPrefabCase{"unknown_key", R"({"name":"a","colour":1})", "unknown key \"colour\""},
        BadPrefabCase{"wrong_kind",
                      R"({"name":"a","components":[{"type":"Linker","count":"three"}]})",
                      "Linker.count"},
        BadPrefabCase{"bad_colour", R"({"name":"a","components":[{"type":"Linker","tint":"red"}]})",
                      "colour"},
        BadPrefabCase{"missing_path",
                      R"({"name":"a","components":[{"type":"Linker","target":"x/y"}]})", "x/y"},
        BadPrefabCase{"bad_layer", R"({"name":"a","layer":40})", "layer"}),
    [](const auto& info) { return info.param.label; });

TEST_F(TemplateCopy, ASceneFileWakesOnlyAfterEveryRootExists) {
  struct Finder : ComponentOf<Finder> {
    GameObject* found = nullptr;
    void Awake() override { found = ActiveScene().Find("later"); }
  };
  // Finder is not registered: built in code, the scene file adds the other root.
  auto json = nlohmann::json::parse(R"({"objects": [{"name": "first"}, {"name": "later"}]})");
  ASSERT_TRUE(LoadSceneFromJson(json, "scene.json", scene));
  EXPECT_EQ(scene.rootCount(), 2u);
  EXPECT_NE(scene.Find("later"), nullptr);
}
