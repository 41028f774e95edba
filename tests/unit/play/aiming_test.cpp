// The aiming input: drags through the real input path, the thresholds of
// length and angle, pull and push mode, the markers and the guide.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui.h"
#include "ui/screen_fit.h"
#include "unit/balls/volley_scene_env.h"

namespace {

using game_test::VolleySceneTest;

constexpr pf::Vec2 kPress{270, 600};

// Keeps the arguments of the hub's events in order of arrival, so tests can check the first and
// last marker positions as well as the exact sequence of guide requests.
struct MarkerListener {
  std::vector<pf::Vec2> touches, drags;
  std::vector<bool> guides;
  void OnTouch(pf::Vec2 p) { touches.push_back(p); }
  void OnDrag(pf::Vec2 p) { drags.push_back(p); }
  void OnGuide(bool show) { guides.push_back(show); }
};

// Runs each test on a new game with the two marker events recorded. The guide event is left out of
// SetUp; tests that need it subscribe themselves, so they see only what happens from that point
// on.
class AimingTest : public VolleySceneTest {
 protected:
  void SetUp() override {
    BuildScene();
    StartNewGame();
    board->ReSet();
    hub->OnShowTouch.Subscribe(&markers, &MarkerListener::OnTouch);
    hub->OnShowTouchMouse.Subscribe(&markers, &MarkerListener::OnDrag);
  }
  // The listener is a member of this class and dies before the inherited scene, so the hub must
  // let go of it here. OnGuide is unsubscribed even in tests that never subscribed it.
  void TearDown() override {
    hub->OnShowTouch.Unsubscribe(&markers, &MarkerListener::OnTouch);
    hub->OnShowTouchMouse.Unsubscribe(&markers, &MarkerListener::OnDrag);
    hub->OnGuide.Unsubscribe(&markers, &MarkerListener::OnGuide);
  }

  // Presses at kPress and moves to kPress + offset, one event per frame.
  void Drag(pf::Vec2 offset) {
    // Press and move go into separate frames, so the game sees the press point before the offset.
    // The pointer stays down afterwards; a Release has to follow before the next Drag.
    input->QueuePointerDown(kPress);
    Frame();
    input->QueuePointerMove(kPress + offset);
    Frame();
  }
  void Release(pf::Vec2 at) {
    input->QueuePointerUp(at);
    Frame();
  }
  // The drag of a pull at `degrees` above the horizontal, `pixels` long.
  static pf::Vec2 PullAt(float degrees, float pixels) {
    // A pull goes opposite to the aim, hence both minus signs: 90 degrees gives {0, -pixels}, a
    // straight downward drag that aims straight up. Push mode uses the negated result.
    return {-std::cos(degrees * pf::kDegToRad) * pixels,
            -std::sin(degrees * pf::kDegToRad) * pixels};
  }

  MarkerListener markers;
};

struct LengthCase {
  float units;  // layout units: pixels divided by the layout's scale
  bool shown;
  float length;  // the preview length when shown
};

class DragLengthTest : public AimingTest, public ::testing::WithParamInterface<LengthCase> {};

// The same drag in layout units on a phone window, a full-size phone and a
// landscape desktop window (whose layout is a 405-pixel column).
TEST_P(DragLengthTest, TheDragLengthInLayoutUnitsDecidesWhetherAnAimShowsAndHowLongItsPreviewIs) {
  for (pf::Vec2 window : {pf::Vec2{540, 960}, pf::Vec2{1080, 1920}, pf::Vec2{1280, 720}}) {
    input->SetScreenSize(window);
    // Units become pixels through the scale of the window just set: 120 units are 60 pixels on the
    // 540-wide window and 120 on the 1080-wide one, yet both must give a preview of 5.
    Drag({0, -GetParam().units * LayoutScale()});
    EXPECT_EQ(turn->ShowArrowLine(), GetParam().shown) << window.x << "x" << window.y;
    EXPECT_EQ(turn->Arrow->activeSelf(), GetParam().shown);
    if (GetParam().shown) {
      EXPECT_NEAR(record->currentLength, GetParam().length, 1e-4f) << window.x << "x" << window.y;
    }
    // Back to the press point, so the release fires nothing.
    input->QueuePointerMove(kPress);
    // The move needs a frame of its own so that the aim is withdrawn before the pointer goes up.
    // Releasing on the press point straight after an aim was shown would fire along that last aim.
    Frame();
    Release(kPress);
  }
}

// The limit is exclusive: 60 units show nothing, 61 do. Above it the length is units / 60 * 2.5,
// so 120 gives 5, capped at 10: 400 units would otherwise give 16.7.
INSTANTIATE_TEST_SUITE_P(LayoutUnits, DragLengthTest,
                         ::testing::Values(LengthCase{60, false, 0},
                                           LengthCase{61, true, 61.0f / 60 * 2.5f},
                                           LengthCase{120, true, 5.0f},
                                           LengthCase{240, true, 10.0f},
                                           LengthCase{400, true, 10.0f}));

struct AngleCase {
  float degrees;
  bool pull;
  bool accepted;
};

class AimAngleTest : public AimingTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(AimAngleTest, AnAimMustRiseMoreThanAboutFourDegrees) {
  record->controlTypeDown = GetParam().pull;
  const pf::Vec2 pull = PullAt(GetParam().degrees, 150);
  Drag(GetParam().pull ? pull : -pull);
  EXPECT_EQ(turn->ShowArrowLine(), GetParam().accepted);
  Release(kPress + (GetParam().pull ? pull : -pull));
  // CanShot turns false once a volley is fired, so it is the opposite of an accepted aim.
  EXPECT_EQ(StaticData::CanShot, !GetParam().accepted);
  if (GetParam().accepted) {
    // The aim keeps the length of the drag, so it is normalised before its parts are compared with
    // the cosine and sine.
    EXPECT_NEAR(turn->forward.Normalized().x, std::cos(GetParam().degrees * pf::kDegToRad), 1e-4f);
    EXPECT_NEAR(turn->forward.Normalized().y, std::sin(GetParam().degrees * pf::kDegToRad), 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Degrees, AimAngleTest,
    ::testing::Values(AngleCase{4.0f, true, false}, AngleCase{4.2f, true, true},
                      AngleCase{90.0f, true, true}, AngleCase{175.8f, true, true},
                      AngleCase{176.0f, true, false}, AngleCase{4.0f, false, false},
                      AngleCase{4.2f, false, true}, AngleCase{90.0f, false, true}));

// Both drags are as long as those that aim successfully elsewhere, so only their direction can
// reject them. The first half relies on pull mode being in force after SetUp.
TEST_F(AimingTest, DraggingTheWrongWayShowsNoAimAndItsReleaseFiresNothing) {
  Drag({0, 150});  // upward in pull mode
  EXPECT_FALSE(turn->ShowArrowLine());
  Release(kPress + pf::Vec2{0, 150});
  EXPECT_TRUE(StaticData::CanShot);
  record->controlTypeDown = false;
  Drag({0, -150});  // downward in push mode
  EXPECT_FALSE(turn->ShowArrowLine());
  Release(kPress + pf::Vec2{0, -150});
  EXPECT_TRUE(StaticData::CanShot);
}

TEST_F(AimingTest, AReleaseWithoutAnAimOnlyHidesTheMarkers) {
  Drag({0, -30});
  ASSERT_FALSE(markers.touches.empty());
  EXPECT_EQ(markers.touches.front(), kPress);
  EXPECT_EQ(markers.drags.back(), (kPress + pf::Vec2{0, -30}));
  Release(kPress + pf::Vec2{0, -30});
  // Hiding has no event of its own: the same two marker events are sent once more with the
  // off-screen position.
  EXPECT_EQ(markers.touches.back(), kOffScreen);
  EXPECT_EQ(markers.drags.back(), kOffScreen);
  EXPECT_TRUE(StaticData::CanShot);
}

TEST_F(AimingTest, AReleaseFiresAlongTheReleasePointAndTurnsThePreviewAlongTheAim) {
  Drag({-100, -100});
  ASSERT_TRUE(turn->ShowArrowLine());
  EXPECT_NEAR(turn->Arrow->up().x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(turn->Arrow->up().y, std::sqrt(0.5f), 1e-4f);
  Release(kPress + pf::Vec2{-50, -150});
  EXPECT_FALSE(StaticData::CanShot);
  // In pull mode the aim is press point minus release point, in pixels: -(-50, -150) = (50, 150).
  // The release position counts, not the (100, 100) of the last drag frame.
  EXPECT_EQ(turn->forward, (pf::Vec2{50, 150}));
  EXPECT_EQ(turn->MouseUpPoint, (kPress + pf::Vec2{-50, -150}));
  EXPECT_EQ(turn->MouseDownPoint, (pf::Vec2{0, 0}));
  EXPECT_FALSE(turn->Arrow->activeSelf());
}

// The release point slid back onto the press point: its aim would be no aim
// at all, so the volley leaves along the one shown last.
TEST_F(AimingTest, AReleaseThatSlidBackToAFlatAimFiresAlongTheAimShownLast) {
  Drag({-100, -100});
  Release(kPress);
  EXPECT_FALSE(StaticData::CanShot);
  EXPECT_EQ(turn->forward, (pf::Vec2{100, 100}));
}

TEST_F(AimingTest, APressHeldFromTheVolleyIntoTheNextTurnDoesNothingUntilPressedAgain) {
  // The press arrives while the volley phase is on, and the phase changes with the pointer still
  // down. The later move of 200 pixels is long and steep enough to aim, so only the stale press
  // can hold it back.
  turn->ResetTurn(TurnPhase::Volley);
  input->QueuePointerDown(kPress);
  Frame();
  turn->ResetTurn(TurnPhase::Aiming);
  input->QueuePointerMove(kPress + pf::Vec2{0, -200});
  Frame();
  EXPECT_FALSE(turn->ShowArrowLine());
  Release(kPress + pf::Vec2{0, -200});
  EXPECT_TRUE(StaticData::CanShot);
}

TEST_F(AimingTest, APressOnAScreenControlShowsNoMarkerButStillStartsADrag) {
  pf::InstallUiSystem(engine());
  pf::GameObject* canvas = scene().CreateObject("Canvas");
  canvas->AddComponent<pf::RectTransform>();
  canvas->AddComponent<pf::CanvasScaler>();
  canvas->AddComponent<pf::Canvas>();
  pf::GameObject* button = scene().CreateObject("button", canvas);
  auto* rect = button->AddComponent<pf::RectTransform>();
  // The anchors stretch the object with the canvas so that kPress lands on it. It carries only an
  // Image and no Button, and that is enough to suppress both markers.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  button->AddComponent<pf::Image>();
  Drag({0, -150});
  EXPECT_TRUE(markers.touches.empty());
  EXPECT_TRUE(markers.drags.empty());
  EXPECT_TRUE(turn->ShowArrowLine());
  Release(kPress + pf::Vec2{0, -150});
  EXPECT_FALSE(StaticData::CanShot);
}

struct GuideCase {
  int playCount;
  int level;
  float aimingSeconds;
  bool offered;
};

class GuideTest : public AimingTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(GuideTest, TheGuideIsOfferedToNewPlayersAtOnceAndToOthersAfterFiveIdleSeconds) {
  hub->OnGuide.Subscribe(&markers, &MarkerListener::OnGuide);
  record->playCount = GetParam().playCount;
  StaticData::Level = GetParam().level;
  // Seconds become frames at 60 per second: 0.1 gives 6 frames, 4.5 gives 270 and 5.5 gives 330,
  // on either side of the five-second wait.
  Frames(static_cast<int>(GetParam().aimingSeconds * 60));
  EXPECT_EQ(!markers.guides.empty(), GetParam().offered);
  if (GetParam().offered) {
    EXPECT_TRUE(markers.guides.front());
  }
}

// With no games played the offer comes within 6 frames. With three played it needs the wait, and
// at level 3 it does not come even after 8 seconds.
INSTANTIATE_TEST_SUITE_P(Players, GuideTest,
                         ::testing::Values(GuideCase{0, 1, 0.1f, true},
                                           GuideCase{3, 1, 4.5f, false},
                                           GuideCase{3, 2, 5.5f, true},
                                           GuideCase{3, 3, 8.0f, false}));

TEST_F(AimingTest, AFiringReleaseHidesTheGuideAndAllowsOneMoreOffer) {
  hub->OnGuide.Subscribe(&markers, &MarkerListener::OnGuide);
  record->playCount = 0;
  Frames(2);
  // The whole sequence is compared, so an offer repeated on the second frame would fail here, as
  // would a second hide after the release below.
  ASSERT_EQ(markers.guides, std::vector<bool>{true});
  Drag({0, -150});
  Release(kPress + pf::Vec2{0, -150});
  EXPECT_EQ(markers.guides, (std::vector<bool>{true, false}));
  EXPECT_TRUE(turn->ShowGuided);
  EXPECT_EQ(turn->guideCount, 1);
}

}  // namespace
