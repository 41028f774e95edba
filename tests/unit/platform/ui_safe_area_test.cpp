// The safe area and the rectangles fitted to it: the system's cut-outs and a
// native banner's band taken off the window, a canvas kept to a portrait
// column, and fitters that follow a banner coming and going.
#include <gtest/gtest.h>

#include "platform/safe_area.h"
#include "unit/platform/ui_test_fixture.h"

namespace {

using ui_test::UiTest;

// Every test leaves the process-wide settings as it found them.
class SafeAreaTest : public UiTest {
 protected:
  ~SafeAreaTest() override {
    pf::SetSystemInsets({});
    pf::SetBottomBandReservation(nullptr);
  }
};

TEST_F(SafeAreaTest, TheCutOutsAndTheLargerOfHomeIndicatorAndBannerAreTakenOff) {
  struct Case {
    pf::ScreenInsets insets;
    float band;
    pf::ScreenRect safe;
  };
  const pf::Vec2 screen{540, 1170};
  for (const Case& c :
       {Case{{}, 0, {0, 0, 540, 1170}}, Case{{132, 102, 0, 0}, 0, {0, 102, 540, 936}},
        Case{{132, 102, 0, 0}, 168, {0, 168, 540, 870}},
        Case{{0, 0, 44, 30}, 50, {44, 50, 466, 1120}}, Case{{-5, 0, 0, 0}, 0, {0, 0, 540, 1170}},
        Case{{1000, 1000, 600, 0}, 0, {540, 1000, 0, 0}}}) {
    pf::SetSystemInsets(c.insets);
    pf::SetBottomBandReservation([band = c.band](pf::Vec2) { return band; });
    EXPECT_EQ(pf::SafeAreaFor(screen), c.safe)
        << c.insets.top << "," << c.insets.bottom << "," << c.insets.left << " band " << c.band;
  }
}

TEST_F(SafeAreaTest, AWideCanvasKeepsToACentredColumnAtTheWindowsHeight) {
  auto* scaler = canvas->GetComponent<pf::CanvasScaler>();
  scaler->maxAspect = 9.0f / 16;
  struct Case {
    pf::Vec2 screen;
    pf::ScreenRect column;
  };
  for (const Case& c :
       {Case{{1080, 1920}, {0, 0, 1080, 1920}}, Case{{540, 1170}, {0, 0, 540, 1170}},
        Case{{1280, 720}, {437, 0, 405, 720}}, Case{{1080, 1440}, {135, 0, 810, 1440}}}) {
    input->SetScreenSize(c.screen);
    Step();
    const auto* rect = canvas->GetComponent<pf::RectTransform>();
    EXPECT_EQ(rect->ScreenBounds(), c.column) << c.screen.x << "x" << c.screen.y;
    EXPECT_FLOAT_EQ(canvas->GetComponent<pf::Canvas>()->scaleFactor(), c.column.w / 1080);
  }
}

// A screen inside the safe area, its dim over the whole canvas, and its top
// bar's colour reaching the top edge while the bar's lower edge stays.
TEST_F(SafeAreaTest, FittersFollowTheCutOutsAndABannerThatComesAndGoes) {
  pf::SetSystemInsets({100, 40, 0, 0});
  float band = 0;
  pf::SetBottomBandReservation([&band](pf::Vec2) { return band; });
  pf::RectTransform* screen = Rect("screen", canvas, {0, 0}, {}, {0, 0}, {1, 1});
  screen->gameObject().AddComponent<pf::SafeAreaFitter>();
  pf::RectTransform* dim = Rect("dim", &screen->gameObject(), {0, 0}, {}, {0, 0}, {1, 1});
  auto* bleed = dim->gameObject().AddComponent<pf::SafeAreaFitter>();
  bleed->top = bleed->bottom = bleed->left = bleed->right = pf::EdgeFit::Canvas;
  pf::RectTransform* bar =
      Rect("bar", &screen->gameObject(), {0, 300}, {}, {0, 1}, {1, 1}, {0.5f, 1});
  auto* barFit = bar->gameObject().AddComponent<pf::SafeAreaFitter>();
  barFit->top = pf::EdgeFit::Canvas;
  barFit->bottom = barFit->left = barFit->right = pf::EdgeFit::Keep;
  Step();
  EXPECT_EQ(screen->ScreenBounds(), (pf::ScreenRect{0, 40, 1080, 1780}));
  EXPECT_EQ(dim->ScreenBounds(), (pf::ScreenRect{0, 0, 1080, 1920}));
  EXPECT_EQ(bar->ScreenBounds(), (pf::ScreenRect{0, 1520, 1080, 400}));

  band = 168;  // the banner shows
  Step();
  EXPECT_EQ(screen->ScreenBounds(), (pf::ScreenRect{0, 168, 1080, 1652}));
  EXPECT_EQ(dim->ScreenBounds(), (pf::ScreenRect{0, 0, 1080, 1920}));
  band = 0;  // and is closed
  Step();
  EXPECT_EQ(screen->ScreenBounds(), (pf::ScreenRect{0, 40, 1080, 1780}));
}

// A card that needs 1600 units of height in a safe area of 1280: the pop-up
// shrinks evenly, still covers the safe area, and its dim still covers the canvas.
TEST_F(SafeAreaTest, APopUpShrinksEvenlyWhenTheSafeAreaIsTooSmallForIt) {
  pf::SetSystemInsets({400, 240, 0, 0});
  pf::RectTransform* popup = Rect("popup", canvas, {0, 0}, {}, {0, 0}, {1, 1});
  popup->gameObject().AddComponent<pf::SafeAreaFitter>()->minSize = {1000, 1600};
  pf::RectTransform* dim = Rect("dim", &popup->gameObject(), {0, 0}, {}, {0, 0}, {1, 1});
  auto* bleed = dim->gameObject().AddComponent<pf::SafeAreaFitter>();
  bleed->top = bleed->bottom = bleed->left = bleed->right = pf::EdgeFit::Canvas;
  pf::RectTransform* card = Rect("card", &popup->gameObject(), {920, 1600});
  Step();
  EXPECT_FLOAT_EQ(popup->gameObject().localScale().x, 0.8f);
  EXPECT_EQ(popup->ScreenBounds(), (pf::ScreenRect{0, 240, 1080, 1280}));
  const pf::ScreenRect shown = card->ScreenBounds();
  EXPECT_NEAR(shown.h, 1280, 1e-2f);
  EXPECT_NEAR(shown.w, 736, 1e-2f);
  EXPECT_NEAR(shown.y, 240, 1e-2f);
  const pf::ScreenRect dimmed = dim->ScreenBounds();
  EXPECT_NEAR(dimmed.y, 0, 1e-2f);
  EXPECT_NEAR(dimmed.h, 1920, 1e-2f);
  EXPECT_NEAR(dimmed.w, 1080, 1e-2f);

  pf::SetSystemInsets({});  // room again: full size
  Step();
  EXPECT_FLOAT_EQ(popup->gameObject().localScale().x, 1.0f);
  EXPECT_EQ(card->ScreenBounds(), (pf::ScreenRect{80, 160, 920, 1600}));
}

}  // namespace
