// The small UI helpers: the back-and-forth mover, the two-panel slide,
// fitting the camera and the canvas to the screen, filling the parent, and
// snapping a scroll strip to its nearest cell.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/log.h"
#include "platform/safe_area.h"
#include "platform/time.h"
#include "ui/center_on_child.h"
#include "ui/screen_fit.h"
#include "ui/view_move.h"
#include "ui/view_move_out.h"
#include "ui/view_scale.h"
#include "unit/platform/ui_test_fixture.h"

namespace {

using ui_test::UiTest;

// The expected column takes the full height, is 9/16 of it wide but no wider than the screen, and
// is centred. At 1280x720 that is 405 wide with 437.5 left on each side, held as 437; at 450x1000
// the 562.5 wanted is more than there is, so the column is the whole screen.
TEST(ScreenFit, TheLayoutIsAPortraitColumnOf1080UnitsWide) {
  struct Case {
    pf::Vec2 screen;
    pf::ScreenRect column;
  };
  for (const Case& c :
       {Case{{540, 960}, {0, 0, 540, 960}}, Case{{540, 1170}, {0, 0, 540, 1170}},
        Case{{450, 1000}, {0, 0, 450, 1000}}, Case{{1080, 1440}, {135, 0, 810, 1440}},
        Case{{1280, 720}, {437, 0, 405, 720}}, Case{{1920, 1080}, {656, 0, 608, 1080}}}) {
    EXPECT_EQ(GameColumnFor(c.screen), c.column) << c.screen.x << "x" << c.screen.y;
    // Layout units become pixels by this factor: 0.5 on a 540-wide column, 0.375 on the 405-wide
    // one at 1280x720.
    EXPECT_FLOAT_EQ(LayoutScaleFor(c.screen), c.column.w / 1080);
  }
}

// The field's corners through the fitted camera, as the render system projects.
pf::ScreenRect Projected(const CameraFit& fit, pf::Vec2 min, pf::Vec2 max, pf::Vec2 screen) {
  // The eye lands on the middle of the screen, so moving the eye down shows the field higher up.
  auto pixel = [&](pf::Vec2 w) { return (w - fit.eye) * fit.pixelsPerUnit + screen * 0.5f; };
  const pf::Vec2 low = pixel(min), high = pixel(max);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST(ScreenFit, TheWholeFieldIsSeenCentredInTheAreaTheBarsLeaveAtEveryShape) {
  const ScaleCamera fit;
  for (pf::Vec2 screen : {pf::Vec2{540, 960}, pf::Vec2{540, 1170}, pf::Vec2{400, 980},
                          pf::Vec2{1080, 1440}, pf::Vec2{1280, 720}, pf::Vec2{1920, 1080}}) {
    const pf::ScreenRect area = fit.FieldAreaFor(screen);
    const float scale = LayoutScaleFor(screen);
    EXPECT_NEAR(area.h, screen.y - (fit.topBar + fit.bottomBar) * scale, 1e-3f);
    const CameraFit camera = FitWorldRect(fit.fieldMin, fit.fieldMax, area, screen);
    EXPECT_FLOAT_EQ(camera.orthographicSize, screen.y / 2 / camera.pixelsPerUnit);
    const pf::ScreenRect field = Projected(camera, fit.fieldMin, fit.fieldMax, screen);
    const std::string shape = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    EXPECT_GE(field.x, area.x - 1e-2f) << shape;
    EXPECT_LE(field.x + field.w, area.x + area.w + 1e-2f) << shape;
    EXPECT_GE(field.y, area.y - 1e-2f) << shape;
    EXPECT_LE(field.y + field.h, area.y + area.h + 1e-2f) << shape;
    // As large as fits: it touches the area on one axis, centred on both.
    EXPECT_TRUE(std::fabs(field.w - area.w) < 1e-2f || std::fabs(field.h - area.h) < 1e-2f)
        << shape;
    EXPECT_NEAR(field.x + field.w / 2, area.x + area.w / 2, 1e-2f) << shape;
    EXPECT_NEAR(field.y + field.h / 2, area.y + area.h / 2, 1e-2f) << shape;
  }
}

TEST(ScreenFit, TheFieldMakesRoomForTheCutOutsAndTheBanner) {
  const ScaleCamera fit;
  const pf::Vec2 screen{540, 1170};
  pf::SetSystemInsets({132, 102, 0, 0});
  pf::SetBottomBandReservation([](pf::Vec2) { return 168.0f; });
  const pf::ScreenRect area = fit.FieldAreaFor(screen);
  // Both settings outlive this call, so they are put back as soon as the area is known; left set,
  // they would shift the layout in tests that run later in the process.
  pf::SetSystemInsets({});
  pf::SetBottomBandReservation(nullptr);
  // The lower edge starts from the band's 168 pixels, with the 102 inset not added to them. The
  // bars count at 0.5 because a 540-wide column is half of 1080.
  EXPECT_FLOAT_EQ(area.y, 168 + fit.bottomBar * 0.5f);
  EXPECT_FLOAT_EQ(area.y + area.h, 1170 - 132 - fit.topBar * 0.5f);
}

class UiHelpersTest : public UiTest {};

TEST_F(UiHelpersTest, AMoverGoesToItsTargetAndBackAtItsSpeed) {
  pf::GameObject* o = engine.scene().CreateObject("hint");
  o->SetLocalPosition({0, 0, 0});
  auto* move = o->AddComponent<ViewMove>();
  move->target = {0, 10, 0};
  move->speed = 20;
  for (int i = 0; i < 30; ++i) Step(1.0 / 60);  // 0.5 s: there
  EXPECT_NEAR(o->localPosition().y, 10, 1e-3);
  // A quarter of a second at 20 a second covers 5 of the 10 units back. The 0.4 allowed is a
  // little more than one frame's travel, 20 / 60 = 0.33, so a frame spent on turning round does
  // not fail the test.
  for (int i = 0; i < 15; ++i) Step(1.0 / 60);
  EXPECT_NEAR(o->localPosition().y, 5, 0.4);  // on its way back
}

// With start and target the same there is no distance to divide by and no direction to move in;
// the exact comparison would also fail on a position that had become NaN.
TEST_F(UiHelpersTest, AMoverWhoseTargetIsItsStartStaysPut) {
  pf::GameObject* o = engine.scene().CreateObject("still");
  o->SetLocalPosition({3, 4, 0});
  o->AddComponent<ViewMove>()->target = {3, 4, 0};
  for (int i = 0; i < 20; ++i) Step();
  EXPECT_EQ(o->localPosition(), (pf::Vec3{3, 4, 0}));
}

TEST_F(UiHelpersTest, ThePanelsSlideOutAndBackIn) {
  pf::GameObject* screen = &Rect("screen", canvas, {1080, 1920})->gameObject();
  pf::RectTransform* top = Rect("top", screen, {1080, 960});
  pf::RectTransform* bot = Rect("bot", screen, {1080, 960});
  auto* slide = screen->AddComponent<ViewMoveOut>();
  slide->Init(top, bot);

  slide->MoveOut();
  for (int i = 0; i < 120; ++i) Step(1.0 / 60);
  EXPECT_GE(top->anchoredPosition().y, 1400);
  EXPECT_LE(bot->anchoredPosition().y, -1200);

  slide->MoveIn();
  // No frame has run since MoveIn, so the call itself puts the panel at its outer position. The
  // way back must then end on exactly zero, not merely near it.
  EXPECT_EQ(top->anchoredPosition().y, 1400);
  for (int i = 0; i < 120; ++i) Step(1.0 / 60);
  EXPECT_EQ(top->anchoredPosition(), (pf::Vec2{0, 0}));
  EXPECT_EQ(bot->anchoredPosition(), (pf::Vec2{0, 0}));
}

TEST_F(UiHelpersTest, ASlideStartedOnAFrameOfNoTimeStillEnds) {
  pf::GameObject* screen = &Rect("screen", canvas, {1080, 1920})->gameObject();
  auto* slide = screen->AddComponent<ViewMoveOut>();
  slide->Init(Rect("top", screen, {10, 10}), Rect("bot", screen, {10, 10}));
  // The order matters: the Step at scale 0 makes a frame of no time the current one when MoveOut
  // is called, and only then does time run again. A step size worked out from that frame alone
  // would be zero, and the panel would never arrive.
  pf::SetTimeScale(0);
  Step();
  slide->MoveOut();
  pf::SetTimeScale(1);
  for (int i = 0; i < 240; ++i) Step(1.0 / 60);
  EXPECT_GE(slide->top->anchoredPosition().y, 1400);
}

TEST_F(UiHelpersTest, ViewScaleFillsItsParent) {
  pf::RectTransform* parent = Rect("parent", canvas, {600, 400});
  pf::RectTransform* child =
      Rect("child", &parent->gameObject(), {10, 10}, {50, 50}, {0, 0}, {1, 1});
  child->gameObject().AddComponent<ViewScale>();
  Step();
  EXPECT_FLOAT_EQ(child->rect().width, 600);
  EXPECT_FLOAT_EQ(child->rect().height, 400);
}

class CenterOnChildTest : public UiTest {
 protected:
  // A 600-wide strip of three 200-wide cells 20 apart.
  CenterOnChild* Strip(int cells = 3) {
    pf::RectTransform* view = Rect("strip", canvas, {600, 300});
    pf::RectTransform* content =
        Rect("content", &view->gameObject(), {660, 300}, {}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    auto* grid = content->gameObject().AddComponent<pf::GridLayoutGroup>();
    grid->cellSize = {200, 300};
    grid->spacing = {20, 0};
    for (int i = 0; i < cells; ++i)
      Rect("cell" + std::to_string(i), &content->gameObject(), {200, 300});
    auto* scroll = view->gameObject().AddComponent<pf::ScrollRect>();
    scroll->content = content;
    return view->gameObject().AddComponent<CenterOnChild>();
  }
  // Puts the strip where a drag would have left it and calls the handler directly, without the
  // input system. Callers run a frame first, so the centring positions are there to choose from.
  void EndDragAt(CenterOnChild* snap, float contentX) {
    pf::GameObject& content = *snap->gameObject().Find("content");
    pf::Vec3 p = content.localPosition();
    content.SetLocalPosition({contentX, p.y, p.z});
    snap->OnEndDrag(pf::PointerEvent{});
  }
};

TEST_F(CenterOnChildTest, ItComputesOneCentringPositionPerCell) {
  CenterOnChild* snap = Strip();
  Step();
  // The first is half the strip less half a cell, 600 / 2 - 200 / 2 = 200. Each further cell lies
  // a cell and a gap along, so 220 less: -20, then -240.
  EXPECT_EQ(snap->childrenPositions(), (std::vector<float>{200, -20, -240}));
}

TEST_F(CenterOnChildTest, ReleasedHalfwayBetweenTheFirstTwoItSettlesOnTheFirst) {
  CenterOnChild* snap = Strip();
  Step();
  pf::GameObject* centred = nullptr;
  snap->onCenter = [&](pf::GameObject* child) { centred = child; };
  EndDragAt(snap, 90);  // halfway between 200 and -20
  // 90 is 110 away from both positions, and the tie goes to the earlier cell. No frame has run
  // yet, so the callback comes from within OnEndDrag and not on arrival.
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(centred->name(), "cell0");
  // Capped at two seconds of frames, so a strip that never settles fails the next check instead of
  // hanging the run.
  for (int i = 0; i < 120 && snap->centering(); ++i) Step(1.0 / 60);
  EXPECT_FALSE(snap->centering());
  EXPECT_NEAR(snap->gameObject().Find("content")->localPosition().x, 200, 0.01);
}

// Each notch of the wheel over the strip steps one cell, and the strip stops
// at its last cell and its first.
TEST_F(CenterOnChildTest, TheWheelStepsOneCellANotchBetweenTheEnds) {
  CenterOnChild* snap = Strip();
  Step();
  EndDragAt(snap, 200);  // on the first cell
  std::vector<std::string> centred;
  snap->onCenter = [&](pf::GameObject* child) { centred.push_back(child->name()); };
  // No frame runs between the notches, so each counts from the cell last chosen, not from where
  // the strip has got to. The third finds nothing after cell2 and reports cell2 again; the fourth
  // goes back to cell1, whose position is -20.
  for (float notches : {1.0f, 1.0f, 1.0f, -1.0f}) snap->OnScroll(pf::PointerEvent{}, {0, notches});
  EXPECT_EQ(centred, (std::vector<std::string>{"cell1", "cell2", "cell2", "cell1"}));
  for (int i = 0; i < 120 && snap->centering(); ++i) Step(1.0 / 60);
  EXPECT_NEAR(snap->gameObject().Find("content")->localPosition().x, -20, 0.01);
}

TEST_F(CenterOnChildTest, WithoutAScrollViewOrGridItSaysSoOnceAndIdles) {
  pf::LogCapture log;
  Rect("bare", canvas, {100, 100})->gameObject().AddComponent<CenterOnChild>();
  pf::RectTransform* view = Rect("nogrid", canvas, {100, 100});
  view->gameObject().AddComponent<pf::ScrollRect>()->content =
      Rect("content", &view->gameObject(), {100, 100});
  // This one has a scroll view but no grid. Ending a drag must do no harm with no cells to choose
  // from, and together with the frame after it must leave just one message.
  view->gameObject().AddComponent<CenterOnChild>()->OnEndDrag(pf::PointerEvent{});
  Step();
  EXPECT_EQ(log.Count("CenterOnChild: No ScrollRect"), 1);
  EXPECT_EQ(log.Count("CenterOnChild: No GridLayoutGroup on the ScrollRect's content"), 1);
}

}  // namespace
