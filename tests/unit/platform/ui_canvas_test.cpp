/*
 * Checks how a canvas turns layout units into pixels. The first tests call CanvasScaleFactor
 * directly with a screen size, a reference size and a match value; the others set a window size on
 * the input, step a frame and read the scale factor and the resulting sizes. The step has to
 * follow the size change, because the canvas is refitted during a frame.
 */
#include <cmath>

#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ui_test::UiTest;

namespace {

struct ScaleCase {
  Vec2 screen;
  float match;
  float expected;
};

TEST(UiCanvasScaleFactor, BlendsTheWidthAndHeightRatiosInLogSpace) {
  // With match m the result is the width ratio to the power 1 - m times the height ratio to the
  // power m. At 0.5 that is the root of their product: 1920/1080 times 1080/1920 is 1, so the
  // landscape window scales by 1.
  const Vec2 reference{1080, 1920};
  const ScaleCase cases[] = {
      // The reference screen itself scales by 1 whatever the match.
      {{1080, 1920}, 0, 1},
      {{1080, 1920}, 0.5f, 1},
      {{1080, 1920}, 1, 1},
      // Half the size both ways: 0.5 whatever the match.
      {{540, 960}, 0, 0.5f},
      {{540, 960}, 1, 0.5f},
      // A taller phone: width ratio 1, height ratio 2436/1920 (here 1125 x 2436).
      {{1125, 2436}, 0, 1125.0f / 1080},
      {{1125, 2436}, 1, 2436.0f / 1920},
      {{1125, 2436}, 0.5f, std::sqrt((1125.0f / 1080) * (2436.0f / 1920))},
      // A landscape window: width ratio 1920/1080, height ratio 1080/1920.
      {{1920, 1080}, 0, 1920.0f / 1080},
      {{1920, 1080}, 1, 1080.0f / 1920},
      {{1920, 1080}, 0.5f, 1},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(CanvasScaleFactor(c.screen, reference, c.match), c.expected, 1e-4f);
  }
}

TEST(UiCanvasScaleFactor, SizesThatAreNotPositiveScaleByOne) {
  EXPECT_EQ(CanvasScaleFactor({0, 1920}, {1080, 1920}, 0), 1);
  EXPECT_EQ(CanvasScaleFactor({1080, 1920}, {0, 0}, 1), 1);
}

class UiCanvasTest : public UiTest {};

TEST_F(UiCanvasTest, TheCanvasCoversTheWindowAndMapsLayoutUnitsToPixels) {
  input->SetScreenSize({540, 1200});  // width ratio 0.5: the scale factor with match 0
  Step();
  auto* canvasRect = canvas->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvasRect->rect().width, 1080);
  // 1200 pixels at 0.5 pixels per unit are 2400 units.
  EXPECT_FLOAT_EQ(canvasRect->rect().height, 2400);
  ScreenRect window = canvasRect->ScreenBounds();
  EXPECT_FLOAT_EQ(window.w, 540);
  EXPECT_FLOAT_EQ(window.h, 1200);

  // 200 layout units from the upper-right corner are 100 pixels.
  RectTransform* r = Rect("corner", canvas, {100, 100}, {-200, -200}, {1, 1}, {1, 1});
  ScreenRect px = r->ScreenBounds();
  // The square is 50 pixels wide and centred on its position, so its left edge lies 25 pixels
  // beyond the centre: 415.
  EXPECT_FLOAT_EQ(px.x, 540 - 100 - 25);
  EXPECT_FLOAT_EQ(px.y, 1200 - 100 - 25);
  EXPECT_FLOAT_EQ(px.w, 50);

  // Matching the height instead: 1200 / 1920.
  canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  Step();
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 0.625f);
  EXPECT_FLOAT_EQ(r->ScreenBounds().w, 62.5f);
  // The centre is 200 units from the right edge and half the width is 50, which leaves 150 units,
  // or 93.75 pixels.
  EXPECT_FLOAT_EQ(r->ScreenBounds().x + r->ScreenBounds().w, 540 - 150 * 0.625f);
}

TEST_F(UiCanvasTest, AResizedWindowRefitsTheCanvasAtTheNextFrame) {
  RectTransform* bottom = Rect("bottom", canvas, {0, 100}, {0, 50}, {0, 0}, {1, 0});
  input->SetScreenSize({720, 1280});
  Step();
  ScreenRect px = bottom->ScreenBounds();
  EXPECT_FLOAT_EQ(px.x, 0);
  EXPECT_FLOAT_EQ(px.w, 720);
  // The centre is 50 units up and half the height is 50, so the lower edge sits at 0 at any scale.
  EXPECT_FLOAT_EQ(px.y, 0);
  EXPECT_NEAR(px.h, 100 * 720.0f / 1080, 1e-3f);
}

TEST_F(UiCanvasTest, WithoutAScalerOneLayoutUnitIsOnePixel) {
  GameObject* plain = engine.scene().CreateObject("plain");
  plain->AddComponent<RectTransform>();
  plain->AddComponent<Canvas>();
  input->SetScreenSize({400, 800});
  Step();
  EXPECT_FLOAT_EQ(plain->GetComponent<Canvas>()->scaleFactor(), 1);
  EXPECT_FLOAT_EQ(plain->GetComponent<RectTransform>()->rect().width, 400);
}

}  // namespace
