#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ui_test::UiTest;

namespace {

// A 400 x 400 vertical list (pixels x 340..740, y 760..1160) whose content is
// 1000 high with its top on the view's top: it may rise by up to 600.
class UiScrollRectTest : public UiTest {
 protected:
  UiScrollRectTest() {
    GameObject* view = &Panel("view", canvas, {400, 400})->gameObject();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    content = Rect("content", view, {0, 1000}, {}, {0, 1}, {1, 1}, {0.5f, 1});
    content->gameObject().AddComponent<Image>();
    scroll->content = content;
    scroll->horizontal = false;
  }

  // Presses at y, passes the drag threshold, then drags by dy in steps.
  void Drag(float y, float dy, int steps = 1) {
    Press({540, y});
    MoveTo({540, y + (dy < 0 ? -20.0f : 20.0f)});  // the drag begins here
    float start = y + (dy < 0 ? -20.0f : 20.0f);
    for (int i = 1; i <= steps; ++i) MoveTo({540, start + dy * i / steps});
  }
  float ContentY() { return content->anchoredPosition().y; }
  // Turns the wheel over a pixel for one frame.
  void Wheel(Vec2 at, float notches) {
    MoveTo(at);
    input->QueueWheel({0, notches});
    Step();
  }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(UiScrollRectTest, DraggingMovesTheContentWithThePointer) {
  Drag(800, 300);
  EXPECT_TRUE(scroll->isDragging());
  EXPECT_NEAR(ContentY(), 300, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);  // not horizontal
  Release({540, 1120});
  EXPECT_FALSE(scroll->isDragging());
}

// The wheel moves the content a fixed step a notch, up for positive notches,
// and stops at the edges without the rubber band, whatever the movement type.
TEST_F(UiScrollRectTest, TheWheelScrollsByNotchesAndStopsAtTheEdges) {
  Wheel({540, 900}, 2);
  EXPECT_NEAR(ContentY(), 2 * scroll->scrollSensitivity, 1e-3f);
  Wheel({540, 900}, -0.5f);  // a touchpad's fraction
  EXPECT_NEAR(ContentY(), 1.5f * scroll->scrollSensitivity, 1e-3f);
  Wheel({540, 900}, 40);
  EXPECT_NEAR(ContentY(), 600, 1e-3f);
  Step();
  EXPECT_NEAR(ContentY(), 600, 1e-3f) << "no spring back: it stopped on the edge";
  Wheel({540, 900}, -40);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(UiScrollRectTest, TheWheelOutsideTheViewOrDuringADragLeavesTheContent) {
  Wheel({100, 300}, 2);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  Drag(800, 100);
  Wheel({540, 920}, 3);
  EXPECT_NEAR(ContentY(), 100, 1e-3f) << "the finger owns the list while it drags";
  Release({540, 920});
}

TEST_F(UiScrollRectTest, ClampedContentStopsAtItsEdges) {
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = false;
  Drag(770, 800);
  EXPECT_NEAR(ContentY(), 600, 1e-3f);
  Release({540, 1590});
  Drag(1150, -900);
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  Release({540, 230});
}

TEST_F(UiScrollRectTest, ElasticContentStretchesPastAnEdgeAndSpringsBack) {
  scroll->inertia = false;
  Drag(1100, -100);
  // Pulled down 100: it follows less than that, and more than nothing.
  EXPECT_LT(ContentY(), -10);
  EXPECT_GT(ContentY(), -100);
  Release({540, 980});
  float released = ContentY();
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_GT(ContentY(), released);
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_NEAR(ContentY(), 0, 0.5f);
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(UiScrollRectTest, AFlungListCoastsWithDecayingSpeedEvenWhenTheGameIsPaused) {
  scroll->movementType = MovementType::Clamped;
  SetTimeScale(0);
  Drag(800, 80, 4);  // 20 pixels per frame
  Release({540, 900});
  float released = ContentY();
  float lastSpeed = scroll->velocity().y;
  EXPECT_GT(lastSpeed, 300);
  float lastY = released;
  for (int i = 0; i < 30; ++i) {
    Step();
    EXPECT_GT(ContentY(), lastY);
    EXPECT_LT(scroll->velocity().y, lastSpeed);
    lastY = ContentY();
    lastSpeed = scroll->velocity().y;
  }
  for (int i = 0; i < 600 && scroll->velocity().y != 0; ++i) Step();
  EXPECT_EQ(scroll->velocity().y, 0);
  float resting = ContentY();
  Step();
  EXPECT_EQ(ContentY(), resting);
  EXPECT_LE(resting, 600);
  SetTimeScale(1);
}

TEST_F(UiScrollRectTest, APressStopsACoastingList) {
  scroll->SetVelocity({0, 500});
  Step();
  EXPECT_GT(ContentY(), 0);
  Press({540, 900});
  EXPECT_EQ(scroll->velocity().y, 0);
}

TEST_F(UiScrollRectTest, DraggingFromAButtonInTheListScrollsInsteadOfClicking) {
  // Near the top of the content: pixels y 1010..1110.
  GameObject* item =
      &Rect("item", &content->gameObject(), {300, 100}, {0, -100}, {0.5f, 1}, {0.5f, 1})
           ->gameObject();
  item->AddComponent<Image>();
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Log(item);

  Drag(1060, 100);
  EXPECT_NEAR(ContentY(), 100, 1e-3f);
  Release({540, 1180});
  EXPECT_EQ(clicks, 0);
  // The press ended when the drag took over; the release brought nothing more.
  EXPECT_EQ(std::count(events.begin(), events.end(), "item:up"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "item:click"), 0);

  scroll->StopMovement();
  content->SetAnchoredPosition({0, 0});
  Tap({540, 1060});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScrollRectTest, NormalizedPositionRunsFromTheBottomEndToTheTopEnd) {
  Step();
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);  // the top shows
  std::vector<float> reported;
  scroll->onValueChanged.AddListener([&](Vec2 p) { reported.push_back(p.y); });
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentY(), 300, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentY(), 600, 1e-3f);
  Step();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NEAR(reported[0], 0, 1e-4f);
}

}  // namespace
