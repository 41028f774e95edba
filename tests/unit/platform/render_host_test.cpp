/*
 * Runs the engine through RunHost, headless and on SDL's dummy video driver, and checks what a run
 * leaves behind. Each of these tests builds its own Engine, fills HostOptions and inspects the
 * engine once RunHost has returned, so the systems and the last frame must outlive the run. The
 * FrameTiming tests call the timing and coordinate functions directly, with plain numbers in place
 * of a real clock or display.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/component_registry.h"
#include "platform/host.h"
#include "platform/host/frame_timing.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/time.h"
#include "unit/platform/render_test_pictures.h"

using namespace pf;

namespace {

// Quits the engine with code 7 in its third frame.
class QuitOnThirdFrame : public ComponentOf<QuitOnThirdFrame> {
 public:
  void Update() override {
    // The test expects the count still to be 3 after the run, so no further frame may start once
    // Quit was called.
    if (FrameCount() == 3) Engine::Current().Quit(7);
  }
};
PF_REGISTER_COMPONENT(QuitOnThirdFrame)

}  // namespace

TEST(HeadlessHost, RunsTheGivenFramesAtTheFixedStepAndWritesTheScreenshot) {
  render_test::TempAssetRoot assets;
  Engine engine;
  Camera* camera = engine.scene().CreateObject("cam")->AddComponent<Camera>();
  camera->backgroundColor = Color{0, 0, 1, 1};
  HostOptions options;
  options.headless = true;
  options.width = 90;
  options.height = 160;
  options.frames = 3;
  // Three frames of 0.05 s give the 0.15 s of game time checked below, however long they really
  // took.
  options.fixedDt = 0.05;
  options.screenshotPath = assets.dir() / "end.png";

  EXPECT_EQ(RunHost(engine, options), 0);
  EXPECT_EQ(FrameCount(), 3u);
  EXPECT_NEAR(GameTime(), 0.15, 1e-9);
  // The test added neither system, so RunHost has to add the ones that are absent.
  ASSERT_NE(engine.system<InputSystem>(), nullptr);
  ASSERT_NE(engine.system<RenderSystem>(), nullptr);
  EXPECT_EQ(ScreenSize(), Vec2(90, 160));
  SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 90);
  EXPECT_EQ(shot->h, 160);
  SDL_FreeSurface(shot);
  // (45, 80) is the middle of the 90 x 160 frame. The scene holds nothing but the camera, so its
  // background colour must show there.
  EXPECT_EQ(engine.system<RenderSystem>()->CaptureFrame().PixelAt(45, 80), render_test::kBlue);
}

// A fixed-step run keeps its local clock with its frames: 90 frames of
// 1/60 s are 1.5 s on the clock, however long the machine took.
TEST(HeadlessHost, MovesASetClockByEachFramesSeconds) {
  Engine engine;
  FakeClockScope clock({2026, 12, 25, 10, 0, 0});
  HostOptions options;
  options.headless = true;
  options.width = 90;
  options.height = 160;
  options.frames = 90;
  options.fixedDt = 1.0 / 60;
  options.clockFollowsFrames = true;
  EXPECT_EQ(RunHost(engine, options), 0);
  // Compared to the millisecond: rounding each 1/60 s step to 16 or 17 ms would end at 1.44 or
  // 1.53 s instead of 1.5 s.
  EXPECT_EQ(Now(), (LocalDateTime{2026, 12, 25, 10, 0, 1, 500}));
}

TEST(HeadlessHost, StopsWhenTheGameQuitsAndReturnsItsExitCode) {
  Engine engine;
  engine.scene().CreateObject("quitter")->AddComponent<QuitOnThirdFrame>();
  auto* input = engine.AddSystem(std::make_unique<InputSystem>());
  HostOptions options;
  options.headless = true;
  // Only an upper limit: if the quit were ignored, the run would still end and the checks below
  // would fail.
  options.frames = 100;
  EXPECT_EQ(RunHost(engine, options), 7);
  EXPECT_EQ(FrameCount(), 3u);
  EXPECT_EQ(engine.system<InputSystem>(), input);  // the caller's own system is kept
}

TEST(FrameTiming, AFrameAdvancesTheFixedStepOrTheClampedRealTime) {
  // A fixed step wins over the measured 0.5 s.
  EXPECT_DOUBLE_EQ(FrameSeconds(0.5, 0.02), 0.02);
  EXPECT_DOUBLE_EQ(FrameSeconds(0.016, std::nullopt), 0.016);
  EXPECT_DOUBLE_EQ(FrameSeconds(3.0, std::nullopt), kMaxFrameSeconds);
  // A clock that seems to run backwards gives 0, so time never goes back.
  EXPECT_DOUBLE_EQ(FrameSeconds(-0.001, std::nullopt), 0);
}

TEST(FrameTiming, PacingWaitsOnlyWhenVsyncDoesNotAlreadyHoldTheTarget) {
  struct Case {
    double spent;
    int target, displayHz;
    bool vsync;
    double wait;
  };
  // The wait is the target's frame time less the time already spent: at 60 fps, 16.67 ms - 4 ms =
  // 12.67 ms. A frame that took 30 ms gets 0, not a negative wait.
  const Case cases[] = {
      {0.004, 60, 144, true, 1.0 / 60 - 0.004},  // a fast display runs faster than wanted
      {0.004, 60, 60, true, 0},                  // vsync holds 60 already
      {0.004, 60, 0, true, 1.0 / 60 - 0.004},    // unknown refresh rate
      {0.004, 60, 60, false, 1.0 / 60 - 0.004},  // no vsync: pace ourselves
      {0.030, 60, 144, true, 0},                 // already late
      {0.004, -1, 144, true, 0},                 // no target
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " fps on " << c.displayHz << " Hz");
    EXPECT_NEAR(PacingDelay(c.spent, c.target, c.displayHz, c.vsync), c.wait, 1e-9);
  }
}

TEST(FrameTiming, WindowPointsBecomeDrawablePixelsCountedFromTheBottom) {
  // A high-DPI window: 540 x 960 window units, 1080 x 1920 pixels.
  EXPECT_EQ(WindowPointToPixels({0, 0}, {540, 960}, {1080, 1920}), Vec2(0, 1920));
  // Both axes scale by 2 and y is flipped: x is 270 * 2 = 540, y is 1920 - 960 * 2 = 0.
  EXPECT_EQ(WindowPointToPixels({270, 960}, {540, 960}, {1080, 1920}), Vec2(540, 0));
  EXPECT_EQ(WindowPointToPixels({10, 100}, {540, 960}, {540, 960}), Vec2(10, 860));
}

TEST(WindowedHost, RunsInAWindowOnTheDummyVideoDriverAndReadsTheFrameBack) {
  // Must come before RunHost, because SDL reads the variable when its video starts. The 1 replaces
  // a value that is already set.
  setenv("SDL_VIDEODRIVER", "dummy", 1);  // never a real window from a test
  render_test::TempAssetRoot assets;
  assets.WriteText("icon.svg", render_test::SolidSvg(16, 16, "#ffcc00"));
  Engine engine;
  engine.scene().CreateObject("cam")->AddComponent<Camera>()->backgroundColor = Color{1, 0, 0, 1};
  HostOptions options;
  options.width = 120;
  options.height = 200;
  options.frames = 2;
  options.fixedDt = 0.02;
  options.screenshotPath = assets.dir() / "window.png";

  ASSERT_EQ(RunHost(engine, options), 0);
  auto* render = engine.system<RenderSystem>();
  ASSERT_NE(render->window(), nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(render->window()), "Brick Volley");
  // Compared with the render system's own size, not with 120 x 200, so the test doesn't depend on
  // the size the driver grants.
  EXPECT_EQ(ScreenSize(), render->screenSize());
  FrameImage frame = render->CaptureFrame();  // after the frame was shown
  ASSERT_EQ(frame.width, static_cast<int>(render->screenSize().x));
  EXPECT_EQ(frame.PixelAt(frame.width / 2, frame.height / 2), render_test::kRed);
  EXPECT_TRUE(std::filesystem::exists(options.screenshotPath));
}
