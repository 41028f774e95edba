/*
 * Lets layout groups arrange child rectangles and compares the resulting screen rectangles with
 * positions worked out by hand. A test sets up a grid, row or column, adds children and calls
 * Step(), since the layout is applied during a frame; only then are the bounds read. Screen y
 * grows upward and a rectangle's x and y are its lower left corner, so a child's expected y is its
 * top minus its height. The canvas is 1080 x 1920 with its centre at (540, 960).
 */
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ui_test::UiTest;

namespace {

void ExpectRect(const ScreenRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-2f);
  EXPECT_NEAR(r.y, y, 1e-2f);
  EXPECT_NEAR(r.w, w, 1e-2f);
  EXPECT_NEAR(r.h, h, 1e-2f);
}

class UiLayoutTest : public UiTest {
 protected:
  // n children of assorted sizes and pivots, which the group must override.
  std::vector<RectTransform*> Children(GameObject* parent, int n) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) {
      RectTransform* r = Rect("c" + std::to_string(i), parent, {10.0f + i, 20}, {7, 7});
      // A pivot in the corner shifts a rectangle placed by its pivot, so this child shows whether
      // the group places edges instead.
      if (i == 1) r->pivot = {0, 0};
      out.push_back(r);
    }
    return out;
  }
};

// A shop grid: 990 wide, cells 300 x 440, 45 and 15 apart, three columns.
// The content covers pixels x 45..1035 with its top at y 1460.
TEST_F(UiLayoutTest, AGridFillsRowsFromTheUpperLeftCorner) {
  // Both modes must give the same result: 3 * 300 + 2 * 45 is exactly 990, so the flexible grid
  // also fits three columns and no fourth.
  for (GridConstraint constraint : {GridConstraint::FixedColumnCount, GridConstraint::Flexible}) {
    SCOPED_TRACE(static_cast<int>(constraint));
    RectTransform* content = Rect("grid", canvas, {990, 1000});
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 440};
    grid->spacing = {45, 15};
    grid->constraint = constraint;
    grid->constraintCount = 3;
    auto children = Children(&content->gameObject(), 7);
    Step();
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      float left = 45 + 345.0f * (i % 3);
      // Child 4 is in column 1, row 1: left 390, top 1005. The third row ends at y 110, below the
      // content's bottom edge at 460, and is still placed in full.
      float top = 1460 - 455.0f * (i / 3);
      ExpectRect(children[i]->ScreenBounds(), left, top - 440, 300, 440);
    }
    engine.scene().Destroy(&content->gameObject());
    Step();
  }
}

TEST_F(UiLayoutTest, AGridCanStartAtAnotherCornerAndAlignItsBlock) {
  RectTransform* content = Rect("grid", canvas, {990, 1000});
  auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {300, 440};
  grid->spacing = {45, 15};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->startCorner = GridCorner::UpperRight;
  auto children = Children(&content->gameObject(), 2);
  Step();
  // Two children make a block of 2 * 300 + 45 = 645, which stays at the content's left edge. The
  // start corner only reverses the order within the block.
  ExpectRect(children[0]->ScreenBounds(), 390, 1020, 300, 440);  // the right of two columns
  ExpectRect(children[1]->ScreenBounds(), 45, 1020, 300, 440);

  grid->startCorner = GridCorner::UpperLeft;
  grid->childAlignment = TextAnchor::MiddleCenter;
  grid->paddingTop = 100;  // the block is centred in what the padding leaves
  Step();
  // Spare width is 345, half of it 172.5, so the block starts at x 217.5. Of the 900 left under
  // the padding 460 is spare, which puts the top at 1360 - 230 = 1130.
  float blockLeft = 45 + (990 - 645) / 2.0f;
  float blockTop = 1460 - 100 - (900 - 440) / 2.0f;
  ExpectRect(children[0]->ScreenBounds(), blockLeft, blockTop - 440, 300, 440);
  ExpectRect(children[1]->ScreenBounds(), blockLeft + 345, blockTop - 440, 300, 440);
}

TEST_F(UiLayoutTest, AContentSizeFitterGivesAGridTheHeightOfItsRows) {
  for (auto [n, rows] : {std::pair{7, 3}, std::pair{10, 4}, std::pair{3, 1}}) {
    SCOPED_TRACE(n);
    RectTransform* content = Rect("grid", canvas, {990, 0});
    auto* grid = content->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {300, 440};
    grid->spacing = {45, 15};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    Children(&content->gameObject(), n);
    Step();
    // Seven children need three rows: 3 * 440 + 2 * 15 = 1350, with no gap after the last row. The
    // width stays as set, because only the vertical fit is switched on.
    EXPECT_FLOAT_EQ(content->rect().height, rows * 440.0f + (rows - 1) * 15.0f);
    EXPECT_FLOAT_EQ(content->rect().width, 990);
    engine.scene().Destroy(&content->gameObject());
    Step();
  }
}

// A 1000 x 200 row (pixels x 40..1040, y 860..1060), padded 10 left and
// right, 5 top and bottom, children 20 apart.
class UiHorizontalLayoutTest : public UiLayoutTest {
 protected:
  UiHorizontalLayoutTest() {
    row = Rect("row", canvas, {1000, 200});
    group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->paddingLeft = group->paddingRight = 10;
    group->paddingTop = group->paddingBottom = 5;
    group->spacing = 20;
    // Without this the spare width and height would be shared out, and the tests of the children's
    // own sizes would not hold.
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    for (Vec2 size : {Vec2{100, 50}, Vec2{200, 50}, Vec2{150, 80}})
      children.push_back(Rect("c", &row->gameObject(), size));
  }
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(UiHorizontalLayoutTest, ChildrenLineUpFromTheLeftWithTheirOwnSizes) {
  Step();
  // The padded row starts at x 50 with its top at y 1055, so a 50-high child sits at 1005. The
  // next ones start at 50 + 100 + 20 = 170 and 170 + 200 + 20 = 390.
  ExpectRect(children[0]->ScreenBounds(), 50, 1005, 100, 50);
  ExpectRect(children[1]->ScreenBounds(), 170, 1005, 200, 50);
  ExpectRect(children[2]->ScreenBounds(), 390, 975, 150, 80);
}

TEST_F(UiHorizontalLayoutTest, TheChildAlignmentPlacesTheRowInTheSpareRoom) {
  group->childAlignment = TextAnchor::MiddleCenter;
  Step();
  // 510 used of 1000: 245 spare on each side of the padded row.
  ExpectRect(children[0]->ScreenBounds(), 40 + 255, 935, 100, 50);
  // The first two children and two gaps take 340. Vertically the children centre on y 960, so the
  // 80-high one starts at 920.
  ExpectRect(children[2]->ScreenBounds(), 40 + 255 + 340, 920, 150, 80);
}

TEST_F(UiHorizontalLayoutTest, ControlledAndExpandedChildrenShareTheWholeRow) {
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandWidth = group->childForceExpandHeight = true;
  Step();
  // Padding takes 20 and the two gaps 40, leaving about 313.3 for each child whatever its own
  // width was.
  float each = (1000 - 20 - 40) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectRect(children[i]->ScreenBounds(), 50 + (each + 20) * i, 865, each, 190);
  }
}

TEST_F(UiHorizontalLayoutTest, InactiveChildrenTakeNoPlace) {
  children[0]->gameObject().SetActive(false);
  Step();
  // The second child moves right up to the padding: neither the hidden child's width nor its gap
  // remains.
  ExpectRect(children[1]->ScreenBounds(), 50, 1005, 200, 50);
}

TEST_F(UiLayoutTest, AVerticalGroupStacksChildrenDownward) {
  RectTransform* column = Rect("column", canvas, {300, 1000});  // top at y 1460
  auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  RectTransform* a = Rect("a", &column->gameObject(), {300, 240});
  RectTransform* b = Rect("b", &column->gameObject(), {300, 240});
  Step();
  ExpectRect(a->ScreenBounds(), 390, 1220, 300, 240);
  // The first child ends at y 1220; 10 of spacing and 240 of height put this one at 970.
  ExpectRect(b->ScreenBounds(), 390, 970, 300, 240);
}

}  // namespace
