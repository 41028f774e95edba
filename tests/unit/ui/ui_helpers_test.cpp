// The small UI helpers: the back-and-forth mover, the two-panel slide,
// fitting the camera and the canvas to the screen, filling the parent, and
// snapping a scroll strip to its nearest cell.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/time.h"
#include "ui/center_on_child.h"
#include "ui/screen_fit.h"
#include "ui/view_move.h"
#include "ui/view_move_out.h"
#include "ui/view_scale.h"
#include "unit/platform/ui_test_fixture.h"

namespace {

using ui_test::UiTest;

TEST(ScreenFit, TheCameraAndCanvasFollowTheScreensShape) {
  struct Case {
    pf::Vec2 screen;
    float halfHeight;
    float match;
  };
  for (Case c :
       {Case{{1080, 1920}, 6.2f, 1}, Case{{1080, 2160}, 7.1f, 0}, Case{{1125, 2436}, 7.6f, 0},
        Case{{1242, 2688}, 7.1f, 0}, Case{{1536, 2048}, 6.2f, 1}, Case{{0, 0}, 7.1f, 0}}) {
    EXPECT_FLOAT_EQ(CameraHalfHeightFor(c.screen), c.halfHeight) << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(CanvasMatchFor(c.screen), c.match) << c.screen.x << "x" << c.screen.y;
  }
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
  for (int i = 0; i < 15; ++i) Step(1.0 / 60);
  EXPECT_NEAR(o->localPosition().y, 5, 0.4);  // on its way back
}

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
  EXPECT_EQ(top->anchoredPosition().y, 1400);
  for (int i = 0; i < 120; ++i) Step(1.0 / 60);
  EXPECT_EQ(top->anchoredPosition(), (pf::Vec2{0, 0}));
  EXPECT_EQ(bot->anchoredPosition(), (pf::Vec2{0, 0}));
}

TEST_F(UiHelpersTest, ASlideStartedOnAFrameOfNoTimeStillEnds) {
  pf::GameObject* screen = &Rect("screen", canvas, {1080, 1920})->gameObject();
  auto* slide = screen->AddComponent<ViewMoveOut>();
  slide->Init(Rect("top", screen, {10, 10}), Rect("bot", screen, {10, 10}));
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
  EXPECT_EQ(snap->childrenPositions(), (std::vector<float>{200, -20, -240}));
}

TEST_F(CenterOnChildTest, ReleasedHalfwayBetweenTheFirstTwoItSettlesOnTheFirst) {
  CenterOnChild* snap = Strip();
  Step();
  pf::GameObject* centred = nullptr;
  snap->onCenter = [&](pf::GameObject* child) { centred = child; };
  EndDragAt(snap, 90);  // halfway between 200 and -20
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(centred->name(), "cell0");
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
  view->gameObject().AddComponent<CenterOnChild>()->OnEndDrag(pf::PointerEvent{});
  Step();
  EXPECT_EQ(log.Count("CenterOnChild: No ScrollRect"), 1);
  EXPECT_EQ(log.Count("CenterOnChild: No GridLayoutGroup on the ScrollRect's content"), 1);
}

}  // namespace
