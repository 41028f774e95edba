/*
 * Checks how a RectTransform turns anchors, pivot, sizeDelta and anchoredPosition into a local
 * position and a rectangle on screen. One table of layouts is run twice, first for placement and
 * then for moving by either position; the other tests change one input at a time, build a screen
 * from JSON or nest rectangles deeply. Several results are read before any Step, so placement has
 * to hold without waiting for a frame.
 */
#include <nlohmann/json.hpp>

#include "platform/prefab.h"
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ui_test::UiTest;

namespace {

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.w, w, 1e-3f);
  EXPECT_NEAR(r.h, h, 1e-3f);
}

void ExpectVec(Vec2 v, float x, float y) {
  EXPECT_NEAR(v.x, x, 1e-3f);
  EXPECT_NEAR(v.y, y, 1e-3f);
}

// A 400 x 200 panel whose centre is 100 right and 50 up of the canvas centre:
// it covers pixels x 440..840, y 910..1110.
class UiRectTransformTest : public UiTest {
 protected:
  UiRectTransformTest() { parent = Rect("parent", canvas, {400, 200}, {100, 50}); }
  RectTransform* parent = nullptr;
};

// The table fills the members by position, so swapping two Vec2 members here would still compile
// but mix up its values.
struct AnchorCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  ScreenRect pixels;   // expected bounds on screen
  Vec2 localPosition;  // expected local position of the object
  // Corner distances from the anchors: offsetMin is anchoredPosition - sizeDelta * pivot,
  // offsetMax is anchoredPosition + sizeDelta * (1 - pivot). In the upper-left case (10, -20) -
  // (0, 50) gives (10, -70).
  Vec2 offsetMin, offsetMax;
};

// In the upper-left case the anchor is the panel's corner (440, 1110), and (10, -20) puts the
// pivot at (450, 1090). The rectangle hangs below that pivot, so its y starts at 1090 - 50 = 1040.
// Its local position counts from the panel's centre (640, 1010), which gives (-190, 80). Where the
// anchors are spread, sizeDelta adds to their span: 400 - 20 leaves a width of 380.
const AnchorCase kAnchorCases[] = {
    {"centre anchors, centre pivot",
     {.5f, .5f},
     {.5f, .5f},
     {.5f, .5f},
     {100, 50},
     {0, 0},
     {590, 985, 100, 50},
     {0, 0},
     {-50, -25},
     {50, 25}},
    {"upper-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {100, 50},
     {10, -20},
     {450, 1040, 100, 50},
     {-190, 80},
     {10, -70},
     {110, -20}},
    {"lower-right corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {100, 50},
     {-5, 5},
     {735, 915, 100, 50},
     {195, -95},
     {-105, 5},
     {-5, 55}},
    {"stretched over the parent",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {0, 0},
     {0, 0},
     {440, 910, 400, 200},
     {0, 0},
     {0, 0},
     {0, 0}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {.5f, .5f},
     {-20, -40},
     {0, 0},
     {450, 930, 380, 160},
     {0, 0},
     {10, 20},
     {-10, -20}},
    {"stretched along the top edge",
     {0, 1},
     {1, 1},
     {.5f, 1},
     {0, 60},
     {0, 0},
     {440, 1050, 400, 60},
     {0, 100},
     {0, -60},
     {0, 0}},
    {"pivot at the lower-left corner",
     {.5f, .5f},
     {.5f, .5f},
     {0, 0},
     {100, 50},
     {0, 0},
     {640, 1010, 100, 50},
     {0, 0},
     {0, 0},
     {100, 50}},
};

// No Step runs here: the values are read straight after Rect sets the fields, so none of them may
// depend on a layout pass.
TEST_F(UiRectTransformTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
  for (const AnchorCase& c : kAnchorCases) {
    SCOPED_TRACE(c.what);
    RectTransform* r = Rect(c.what, &parent->gameObject(), c.sizeDelta, c.anchoredPosition,
                            c.anchorMin, c.anchorMax, c.pivot);
    ExpectRect(r->ScreenBounds(), c.pixels.x, c.pixels.y, c.pixels.w, c.pixels.h);
    ExpectVec(r->gameObject().localPosition().xy(), c.localPosition.x, c.localPosition.y);
    ExpectVec(r->anchoredPosition(), c.anchoredPosition.x, c.anchoredPosition.y);
    ExpectVec(r->offsetMin(), c.offsetMin.x, c.offsetMin.y);
    ExpectVec(r->offsetMax(), c.offsetMax.x, c.offsetMax.y);
    ExpectVec(r->rect().size(), c.pixels.w, c.pixels.h);
  }
}

TEST_F(UiRectTransformTest, LocalPositionAndAnchoredPositionMoveTogether) {
  for (const AnchorCase& c : kAnchorCases) {
    SCOPED_TRACE(c.what);
    RectTransform* r = Rect(c.what, &parent->gameObject(), c.sizeDelta, c.anchoredPosition,
                            c.anchorMin, c.anchorMax, c.pivot);
    GameObject& o = r->gameObject();
    // Moving the object moves the anchored position by as much...
    o.SetLocalPosition(o.localPosition() + Vec3(30, -12, 0));
    ExpectVec(r->anchoredPosition(), c.anchoredPosition.x + 30, c.anchoredPosition.y - 12);
    ExpectRect(r->ScreenBounds(), c.pixels.x + 30, c.pixels.y - 12, c.pixels.w, c.pixels.h);
    // ...and setting the anchored position moves the object back.
    r->SetAnchoredPosition(c.anchoredPosition);
    ExpectVec(o.localPosition().xy(), c.localPosition.x, c.localPosition.y);
    // The layout pass of a frame keeps both as they are.
    Step();
    ExpectVec(o.localPosition().xy(), c.localPosition.x, c.localPosition.y);
    ExpectVec(r->anchoredPosition(), c.anchoredPosition.x, c.anchoredPosition.y);
  }
}

// The depth is first moved to 11, so the final z of 0 can only come from the third component given
// to SetAnchoredPosition3D.
TEST_F(UiRectTransformTest, TheThreeDimensionalAnchoredPositionCarriesTheLocalDepth) {
  RectTransform* marker = Rect("marker", &parent->gameObject(), {50, 50}, {}, {0, 1}, {0, 1});
  marker->gameObject().SetLocalPosition(marker->gameObject().localPosition() + Vec3(0, 0, 11));
  marker->SetAnchoredPosition3D({2000, 2000, 0});
  EXPECT_EQ(marker->anchoredPosition3D(), Vec3(2000, 2000, 0));
  ExpectVec(marker->gameObject().localPosition().xy(), -200 + 2000, 100 + 2000);
  EXPECT_EQ(marker->gameObject().localPosition().z, 0);
}

// The panel grows about its centred pivot, so its upper-right corner moves by (100, 50). The
// corner child moves as far, while the fill child keeps a margin of 10 on each side.
TEST_F(UiRectTransformTest, WhenTheParentGrowsChildrenKeepTheirPlaceRelativeToTheirAnchors) {
  RectTransform* corner =
      Rect("corner", &parent->gameObject(), {100, 50}, {-10, -10}, {1, 1}, {1, 1}, {1, 1});
  RectTransform* fill = Rect("fill", &parent->gameObject(), {-20, -20}, {}, {0, 0}, {1, 1});
  ExpectVec(corner->gameObject().localPosition().xy(), 190, 90);

  parent->sizeDelta = {600, 300};  // now x 340..940, y 860..1160
  Step();
  ExpectVec(corner->anchoredPosition(), -10, -10);
  ExpectVec(corner->gameObject().localPosition().xy(), 290, 140);
  ExpectRect(corner->ScreenBounds(), 830, 1100, 100, 50);
  ExpectRect(fill->ScreenBounds(), 350, 870, 580, 280);
}

// The anchored position locates the pivot, which stays at pixel (660, 1010). With a central pivot
// the rectangle starts at 660 - 50 = 610, with the pivot at the upper-right corner at 660 - 100 =
// 560.
TEST_F(UiRectTransformTest, ChangingThePivotKeepsTheAnchoredPositionAndMovesTheRectangle) {
  RectTransform* r = Rect("r", &parent->gameObject(), {100, 50}, {20, 0});
  ExpectRect(r->ScreenBounds(), 610, 985, 100, 50);
  r->pivot = {1, 1};
  ExpectVec(r->anchoredPosition(), 20, 0);
  ExpectRect(r->ScreenBounds(), 560, 960, 100, 50);
}

// The pivot is off centre on purpose: a change of size alone would then shift both edges unevenly,
// so SetOffsetMax must also move the anchored position to leave offsetMin at (10, 20). The size
// delta ends as offsetMax - offsetMin.
TEST_F(UiRectTransformTest, OffsetSettersResizeAgainstTheAnchors) {
  RectTransform* r = Rect("r", &parent->gameObject(), {0, 0}, {}, {0, 0}, {1, 1}, {0.25f, 0.75f});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  ExpectVec(r->sizeDelta, -40, -60);
  ExpectVec(r->offsetMin(), 10, 20);
  ExpectVec(r->offsetMax(), -30, -40);
  ExpectRect(r->ScreenBounds(), 450, 930, 360, 140);

  r->FillParent();
  ExpectRect(r->ScreenBounds(), 440, 910, 400, 200);
}

TEST_F(UiRectTransformTest, TheObjectsScaleAndTurnApplyToItsCornersAndHits) {
  RectTransform* r = Rect("r", &parent->gameObject(), {200, 50});
  GameObject& o = r->gameObject();  // centred at pixel (640, 1010)
  o.SetLocalScale({0.5f, 2, 1});
  ExpectRect(r->ScreenBounds(), 590, 960, 100, 100);

  o.SetLocalScale({1, 1, 1});
  o.SetLocalRotation(90);  // now 50 wide and 200 high on screen
  ExpectRect(r->ScreenBounds(), 615, 910, 50, 200);
  // A point 80 above the centre is inside only when turned, as the unturned half height is 25. The
  // next one, 80 to the right, would be inside only unturned, where the half width is 100.
  EXPECT_TRUE(r->ContainsScreenPoint({640, 1090}));
  EXPECT_FALSE(r->ContainsScreenPoint({720, 1010}));

  o.SetLocalRotation(0);
  o.SetLocalScale({0, 0, 1});  // shrunk to nothing: covers no pixel
  EXPECT_FALSE(r->ContainsScreenPoint({640, 1010}));
}

// A screen as a scene file builds it: a hidden template with an authored
// anchoredPosition must be in its place before code first copies or moves it.
TEST_F(UiRectTransformTest, AuthoredAnchoredPositionsApplyBeforeCodeMovesHiddenParts) {
  nlohmann::json screen = R"({
    "name": "screen",
    "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                    "sizeDelta": [0, 0]}],
    "children": [
      {"name": "icon", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
         "anchorMax": [1, 1], "sizeDelta": [80, 80], "anchoredPosition": [-100, -100]}]},
      {"name": "template", "active": false,
       "components": [{"type": "RectTransform", "sizeDelta": [40, 40],
                       "anchoredPosition": [300, 0]}]}
    ]})"_json;
  GameObject* built = engine.scene().Add(BuildPrefabFromJson(screen, "screen.json"), canvas);
  ASSERT_NE(built, nullptr);
  GameObject* icon = built->Find("icon");
  GameObject* tpl = built->Find("template");
  // The screen fills the canvas, so the icon's anchor is (1080, 1920) and the icon lies 100 in
  // from both edges, before any frame has run.
  ExpectVec(icon->position().xy(), 980, 1820);
  ExpectVec(tpl->GetComponent<RectTransform>()->anchoredPosition(), 300, 0);

  GameObject* copy = engine.scene().Instantiate(*tpl, built);
  // If the authored (300, 0) were applied only on activation, it would overwrite this move and the
  // copy would end at x 840 instead of 540.
  copy->SetLocalPosition({0, 0, 0});
  tpl->SetPosition(icon->position());
  copy->SetActive(true);
  tpl->SetActive(true);
  Step();
  ExpectVec(copy->position().xy(), 540, 960);
  ExpectVec(tpl->position().xy(), 980, 1820);
}

}  // namespace

TEST_F(UiRectTransformTest, EveryLevelOfADeepNestFollowsItsParentAtOnce) {
  for (int depth : {3, 40}) {
    SCOPED_TRACE(depth);
    parent->sizeDelta = {400, 200};  // upper-right corner at pixel (840, 1110)
    Step();
    // Each level sits one unit inside its parent's upper-right corner.
    RectTransform* level = parent;
    for (int i = 0; i < depth; ++i)
      level = Rect("level", &level->gameObject(), {100, 50}, {-1, -1}, {1, 1}, {1, 1}, {1, 1});
    // At depth 3 the innermost upper-right corner is (837, 1107); taking off its own 100 x 50
    // gives (737, 1057).
    ExpectRect(level->ScreenBounds(), 840.0f - depth - 100, 1110.0f - depth - 50, 100, 50);
    // Read before any layout pass: the whole chain follows the parent's new corner.
    parent->sizeDelta = {600, 300};
    ExpectRect(level->ScreenBounds(), 940.0f - depth - 100, 1160.0f - depth - 50, 100, 50);
    // By now level points at the innermost rectangle, so child(0) is the way to the outermost. The
    // nest goes before the next depth starts again from parent.
    engine.scene().Destroy(parent->gameObject().child(0));
    Step();
  }
}
