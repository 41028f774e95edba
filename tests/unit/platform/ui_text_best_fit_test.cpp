#include <string>

#include "platform/render.h"
#include "platform/text.h"
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ui_test::UiTest;

namespace {

// A text whose laid-out width is proportional to its size: ten characters
// of 0.6 em, one line of 1.4 em.
Vec2 TenDigitsAt(int size) {
  return {6.0f * static_cast<float>(size), 1.4f * static_cast<float>(size)};
}

struct FitCase {
  const char* what;
  int fontSize, minFontSize;
  Vec2 box;
  int expected;
};

class BestFitRule : public ::testing::TestWithParam<FitCase> {};

TEST_P(BestFitRule, ShrinksOnlyAsFarAsNeededAndNeverBelowTheMinimum) {
  const FitCase& c = GetParam();
  EXPECT_EQ(BestFitFontSize(c.fontSize, c.minFontSize, c.box, TenDigitsAt), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BestFitRule,
    ::testing::Values(FitCase{"fits at its own size: unchanged", 48, 20, {300, 80}, 48},
                      FitCase{"fits exactly: unchanged", 50, 20, {300, 70}, 50},
                      FitCase{"too wide: the largest size whose width fits", 48, 20, {200, 80}, 33},
                      FitCase{
                          "too tall: the largest size whose height fits", 48, 20, {1000, 56}, 40},
                      FitCase{"too long even at the minimum: the minimum", 48, 20, {60, 80}, 20},
                      FitCase{"a minimum above the size: the size", 30, 40, {60, 80}, 30},
                      FitCase{"no room at all: the minimum", 48, 12, {0, 0}, 12},
                      FitCase{"a minimum of zero or less: one", 48, 0, {5, 80}, 1}));

TEST(BestFitRuleMeasures, OnlyWhatItNeeds) {
  int calls = 0;
  auto counted = [&](int size) {
    ++calls;
    return TenDigitsAt(size);
  };
  EXPECT_EQ(BestFitFontSize(48, 20, {300, 80}, counted), 48);
  EXPECT_EQ(calls, 1);  // a text that fits is measured once
  calls = 0;
  EXPECT_EQ(BestFitFontSize(400, 1, {200, 1000}, counted), 33);
  EXPECT_LE(calls, 10);  // halving, not one size after another
}

// A 540 x 960 headless frame, as the game's default window: two layout units
// per pixel. The balance box is 360 x 120 units at the canvas centre: pixels
// x 180..360, y 450..510. Its text is left-aligned and not clipped, so a
// too-wide text shows beyond the box.
class TextBestFitTest : public UiTest {
 protected:
  TextBestFitTest() {
    render = engine.AddSystem(RenderSystem::CreateHeadless(540, 960));
    input->SetScreenSize({540, 960});
    balance = Rect("balance", canvas, {360, 120})->gameObject().AddComponent<Text>();
    balance->fontSize = 80;
    balance->bold = true;
    balance->wrap = false;
    balance->alignment = TextAnchor::MiddleLeft;
    balance->overflow = TextOverflow::Overflow;
    balance->minFontSize = 16;
  }
  void SetUp() override { ASSERT_TRUE(FontAvailable()); }

  FrameImage Draw(const std::string& text, bool bestFit) {
    balance->text = text;
    balance->bestFit = bestFit;
    Step();
    return render->CaptureFrame();
  }
  // The columns from x0 that hold ink in the box's rows.
  static int InkedColumns(const FrameImage& frame, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 440; y < 520; ++y)
        if (frame.PixelAt(x, y).r > 64) {
          ++n;
          break;
        }
    return n;
  }

  RenderSystem* render = nullptr;
  Text* balance = nullptr;
};

TEST_F(TextBestFitTest, AShortBalanceIsDrawnAsWithoutBestFit) {
  FrameImage plain = Draw("1234", false);
  FrameImage fitted = Draw("1234", true);
  ASSERT_GT(InkedColumns(plain, 180, 360), 0);
  for (int y = 440; y < 520; ++y)
    for (int x = 170; x < 380; ++x) ASSERT_EQ(fitted.PixelAt(x, y), plain.PixelAt(x, y));
}

TEST_F(TextBestFitTest, ANineDigitBalanceShrinksToStayInsideItsBox) {
  FrameImage plain = Draw("123456789", false);
  ASSERT_GT(InkedColumns(plain, 360, 540), 0);  // the long number runs out of its box

  FrameImage fitted = Draw("123456789", true);
  EXPECT_EQ(InkedColumns(fitted, 360, 540), 0);
  EXPECT_EQ(InkedColumns(fitted, 0, 180), 0);
  // Shrunk only as far as needed: the digits still span most of the box.
  EXPECT_GT(InkedColumns(fitted, 180, 360), 180 / 2);
}

TEST_F(TextBestFitTest, ANumberTooLongEvenAtTheMinimumStaysAtTheMinimum) {
  FrameImage atMinimum = Draw(std::string(60, '8'), true);
  ASSERT_GT(InkedColumns(atMinimum, 360, 540), 0);
  balance->bestFit = false;
  balance->fontSize = balance->minFontSize;
  Step();
  FrameImage plainMinimum = render->CaptureFrame();
  for (int y = 440; y < 520; ++y)
    for (int x = 0; x < 540; ++x) ASSERT_EQ(atMinimum.PixelAt(x, y), plainMinimum.PixelAt(x, y));
}

}  // namespace
