/*
 * Checks the frame-rate overlay at three levels: its static colour and text functions, its
 * counting and smoothing over frames on a clock the test drives, and the pixels it draws into a
 * headless frame. The drawing fixture extends the counting one, adding a render system and a
 * camera to the scene that already holds the overlay. The last counted rate and the launch
 * settings are shared state that outlives a test, so the base fixture sets both on the way in and
 * resets them on the way out.
 */
#include "diag/debug_screen_fps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/launch_settings.h"
#include "data/controller_data.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/text.h"
#include "platform/time.h"
#include "unit/core/game_test_env.h"

namespace {

// Alpha is left out: two colours that differ only there count as the same.
bool Same(pf::Color a, pf::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(DebugScreenFpsColour, IsGreenAbove50YellowFrom41To50AndRedAt40OrBelow) {
  const pf::Color green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};
  struct Case {
    std::int64_t fps;
    pf::Color colour;
  };
  // Both limits are tried from each side: 40 is still red and 41 yellow, 50 still yellow and 51
  // green.
  const Case cases[] = {{0, red},    {40, red},   {41, yellow}, {50, yellow},
                        {51, green}, {60, green}, {144, green}};
  for (const Case& c : cases)
    EXPECT_TRUE(Same(DebugScreenFps::CounterColor(c.fps), c.colour)) << c.fps;
}

TEST(DebugScreenFpsText, ShowsTheFrameTimeWithAtMostOneDecimalAndTheRoundedRate) {
  struct Case {
    float fps;
    const char* text;
  };
  // The frame time is 1000 / fps: 59.6 gives 16.78, shown as 16.8, while the rate rounds to 60. A
  // zero decimal is dropped (20, not 20.0), and so is a zero before the point (.5 at 2000 fps).
  const Case cases[] = {
      {60, "16.7 msf\n(60 FPS)"},    {50, "20 msf\n(50 FPS)"},     {30, "33.3 msf\n(30 FPS)"},
      {59.6f, "16.8 msf\n(60 FPS)"}, {2000, ".5 msf\n(2000 FPS)"}, {1.5f, "666.7 msf\n(2 FPS)"},
  };
  for (const Case& c : cases) EXPECT_EQ(DebugScreenFps::DisplayText(c.fps), c.text) << c.fps;
}

// The overlay in a scene whose wall clock the test moves, shown unless a
// test says otherwise.
class DebugScreenFpsTest : public game_test::GameTest {
 protected:
  DebugScreenFpsTest() {
    // Static, so a count left by an earlier test would pass for one made here.
    DebugScreenFps::mLastFps = 0;
    overlay = scene().CreateObject("FpsOverlay")->AddComponent<DebugScreenFps>();
    ShowFps(true);
  }
  static void ShowFps(bool show) {
    LaunchSettings settings;
    settings.showFps = show;
    SetLaunchSettings(settings);
  }
  ~DebugScreenFpsTest() override {
    SetLaunchSettings({});
    DebugScreenFps::mLastFps = 0;
  }

  // Frames of equal length, the wall clock moving with them.
  void RunFrames(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the step, so the frame already sees the new wall-clock time.
      pf::AdvanceFakeClock(seconds);
      engine().Step(seconds);
    }
  }

  DebugScreenFps* overlay = nullptr;
};

TEST_F(DebugScreenFpsTest, CountsTheFramesOfEachWholeWallClockSecond) {
  // Half a second, then 2.5 more: 180 frames make 3 seconds at 60 fps. The 135 frames at 1/45 make
  // 3 seconds again, enough to get past a second that mixes both rates.
  RunFrames(30, 1.0 / 60);
  EXPECT_EQ(DebugScreenFps::mLastFps, 0) << "no whole second has passed yet";
  RunFrames(150, 1.0 / 60);
  EXPECT_EQ(DebugScreenFps::mLastFps, 60);
  RunFrames(135, 1.0 / 45);
  EXPECT_EQ(DebugScreenFps::mLastFps, 45);
}

TEST_F(DebugScreenFpsTest, SmoothsTheReadoutTowardsTheFrameRate) {
  RunFrames(1, 1.0 / 30);
  EXPECT_GT(overlay->fps, 30);
  EXPECT_LT(overlay->fps, 60) << "one frame moves it only part of the way";
  RunFrames(600, 1.0 / 30);
  EXPECT_EQ(overlay->textField, "33.3 msf\n(30 FPS)");
}

TEST_F(DebugScreenFpsTest, MeasuresNothingWhileHiddenAndAFreshSecondOnceShown) {
  ShowFps(false);
  // These 90 frames last 1.5 seconds. If they counted, the half second after showing would not
  // leave the count at 0.
  RunFrames(90, 1.0 / 60);
  EXPECT_EQ(DebugScreenFps::mLastFps, 0);
  EXPECT_EQ(overlay->textField, "");
  ShowFps(true);
  RunFrames(30, 1.0 / 60);
  EXPECT_EQ(DebugScreenFps::mLastFps, 0) << "the hidden frames do not count";
  RunFrames(150, 1.0 / 60);
  EXPECT_EQ(DebugScreenFps::mLastFps, 60);
  EXPECT_NE(overlay->textField, "");
}

TEST_F(DebugScreenFpsTest, APausedGameLeavesTheReadoutReadable) {
  RunFrames(300, 1.0 / 60);
  // With a time scale of 0 the scaled frame time is 0, and a rate divided out of it could become
  // NaN, which a smoothed value never sheds.
  pf::SetTimeScale(0);
  RunFrames(60, 1.0 / 60);
  pf::SetTimeScale(1);
  EXPECT_FALSE(std::isnan(overlay->fps));
  EXPECT_EQ(overlay->textField, "16.7 msf\n(60 FPS)");
}

// Drawn for real into a headless frame, to see what shows and in which colour.
class DebugScreenFpsDrawTest : public DebugScreenFpsTest {
 protected:
  DebugScreenFpsDrawTest() {
    render = engine().AddSystem(pf::RenderSystem::CreateHeadless(540, 200));
    // On black, a lit pixel can only come from the overlay's text.
    engine().scene().CreateObject("Camera")->AddComponent<pf::Camera>()->backgroundColor =
        pf::Color{0, 0, 0, 1};
  }

  // Pixels of the area (from the top-left corner, y down) that the test counts.
  int Count(int x, int y, int w, int h, bool (*match)(pf::Rgba8)) {
    pf::FrameImage frame = render->CaptureFrame();
    int n = 0;
    // The image has its row 0 at the bottom, so rows are flipped: in this 200-pixel frame, row 0
    // from the top reads row 199.
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col)
        if (match(frame.PixelAt(col, frame.height - 1 - row))) ++n;
    return n;
  }
  static bool Lit(pf::Rgba8 p) { return p.r > 100 || p.g > 100 || p.b > 100; }
  // Green and Red also demand that the other channels are dark, so a yellow pixel matches neither.
  static bool Green(pf::Rgba8 p) { return p.g > 150 && p.r < 80 && p.b < 80; }
  static bool Red(pf::Rgba8 p) { return p.r > 150 && p.g < 80 && p.b < 80; }

  pf::RenderSystem* render = nullptr;
};

TEST_F(DebugScreenFpsDrawTest, IsOffUnlessAskedForOnTheCommandLineOrByTheDebugSwitch) {
  if (!pf::FontAvailable()) GTEST_SKIP() << "no font to draw with";
  ShowFps(false);
  RunFrames(2, 1.0 / 60);
  EXPECT_EQ(Count(0, 0, 540, 100, Lit), 0);

  // The launch setting is off here, and Debug is off again before the setting is tried, so each
  // switch is shown to work alone.
  auto* record = scene().CreateObject("ControllerData")->AddComponent<ControllerData>();
  record->Debug = true;
  RunFrames(2, 1.0 / 60);
  EXPECT_GT(Count(0, 0, 300, 60, Lit), 50) << "the Debug switch shows it";
  record->Debug = false;
  RunFrames(2, 1.0 / 60);
  EXPECT_EQ(Count(0, 0, 540, 100, Lit), 0);

  ShowFps(true);
  RunFrames(2, 1.0 / 60);
  EXPECT_GT(Count(0, 0, 300, 60, Lit), 50) << "--fps shows it";
}

TEST_F(DebugScreenFpsDrawTest, TheCounterColourTintsTheReadoutDrawnAfterIt) {
  if (!pf::FontAvailable()) GTEST_SKIP() << "no font to draw with";
  RunFrames(2, 1.0 / 60);
  // No whole second yet: the counter shows 0 in red, and so does the readout.
  EXPECT_GT(Count(0, 0, 200, 60, Red), 50);
  EXPECT_GT(Count(300, 0, 200, 100, Red), 50);
  EXPECT_EQ(Count(300, 0, 200, 100, Green), 0);

  // With the 2 frames before, 132 frames make 2.2 seconds: a whole second has been counted, at a
  // rate above the green limit of 50.
  RunFrames(130, 1.0 / 60);
  EXPECT_GT(Count(0, 0, 200, 60, Green), 50);
  EXPECT_GT(Count(300, 0, 200, 100, Green), 50);
  EXPECT_EQ(Count(300, 0, 200, 100, Red), 0);
}

}  // namespace
