/*
 * Checks the lookups that find widgets by name: which of two widgets sharing a name is returned,
 * which rectangle is reported for it, and which names count as visible. Each test builds panels
 * under the fixture's canvas and queries them at once, with no frame stepped in between. The
 * expected numbers are in a 1080 x 1920 space, so a 200-wide panel at the centre starts at x = 540
 * - 100 = 440.
 */
#include <functional>

#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ::testing::ElementsAre;
using ui_test::UiTest;

namespace {

class UiVisibleWidgetsTest : public UiTest {};

// Two widgets named "ok": "back" at the centre and, drawn over it, "front"
// 300 to the right inside a holder; the script runner must get the front one
// unless it cannot be seen.
struct VisibilityCase {
  const char* what;
  std::function<void(GameObject& holder, Image& front)> arrange;
  bool frontWins;
};

TEST_F(UiVisibleWidgetsTest, TheFrontMostVisibleWidgetOfAName) {
  const VisibilityCase cases[] = {
      {"both visible", [](GameObject&, Image&) {}, true},
      {"front hidden", [](GameObject& h, Image&) { h.SetActive(false); }, false},
      {"front fully transparent", [](GameObject&, Image& f) { f.color.a = 0; }, false},
      {"front nearly transparent", [](GameObject&, Image& f) { f.color.a = 0.05f; }, true},
      {"front's group transparent",
       [](GameObject& h, Image&) { h.AddComponent<CanvasGroup>()->alpha = 0; }, false},
      {"front off screen",
       [](GameObject&, Image& f) {
         f.rectTransform()->SetAnchoredPosition({2000, 2000});
       },
       false},
      {"front clipped away by a mask",
       [](GameObject& h, Image&) {
         // The holder shrinks to x 515..565 while front spans 740..940, so the mask leaves none of
         // it.
         h.AddComponent<RectMask2D>();
         h.GetComponent<RectTransform>()->sizeDelta = {50, 50};  // over the centre only
       },
       false},
      {"front is a control over a clear hit area",
       [](GameObject&, Image& f) {
         f.color.a = 0;
         f.gameObject().AddComponent<Button>();
       },
       true},
  };
  for (const VisibilityCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* root = &Rect("case", canvas, {1080, 1920})->gameObject();
    GameObject* back = &Panel("ok", root, {200, 200})->gameObject();
    GameObject* holder = &Rect("holder", root, {1080, 1920})->gameObject();
    Image* front = Panel("ok", holder, {200, 200}, {300, 0});
    c.arrange(*holder, *front);
    ScreenRect r;
    GameObject* found = TopmostVisibleWidgetNamed("ok", &r);
    EXPECT_EQ(found, c.frontWins ? &front->gameObject() : back);
    EXPECT_FLOAT_EQ(r.x, c.frontWins ? 740 : 440);
    // Both widgets must be gone before the next case adds its own pair under the same name.
    engine.scene().Destroy(root);
    Step();
  }
}

TEST_F(UiVisibleWidgetsTest, TheRectangleGivenIsTheVisiblePart) {
  Image* half = Panel("half", canvas, {200, 200}, {-540, 0});  // half off the left edge
  ScreenRect r;
  ASSERT_EQ(TopmostVisibleWidgetNamed("half", &r), &half->gameObject());
  // The panel spans x -100..100 and is cut to 0..100; vertically it is whole, from 960 - 100 =
  // 860.
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.w, 100);
  EXPECT_FLOAT_EQ(r.y, 860);
  EXPECT_FLOAT_EQ(r.h, 200);
  EXPECT_EQ(TopmostVisibleWidgetNamed("missing"), nullptr);
}

// An inactive panel and a clear one without a control drop out; a parent is listed before its
// child.
TEST_F(UiVisibleWidgetsTest, VisibleWidgetNamesListsWhatShowsBackToFront) {
  Panel("background", canvas, {1080, 1920});
  Panel("hidden", canvas, {100, 100})->gameObject().SetActive(false);
  Panel("clear", canvas, {100, 100})->color.a = 0;
  GameObject* button = &Panel("start", canvas, {300, 100})->gameObject();
  button->AddComponent<Button>();
  Rect("label", button, {300, 100})->gameObject().AddComponent<Text>();
  EXPECT_THAT(VisibleWidgetNames(), ElementsAre("background", "start", "label"));
}

}  // namespace
