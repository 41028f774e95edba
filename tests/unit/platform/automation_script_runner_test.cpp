/*
 * Runs automation scripts against a real Engine and checks what the input system, the log, the
 * exit code and the written files show. The ScriptRun fixture owns the engine and input; Load adds
 * a runner for a script, and Run steps the engine and records the input after each frame in
 * `seen`, which the tests then read by index. A step acts at the end of a frame and its input
 * shows in the next one, so most expected frame numbers are one higher than a first count
 * suggests. The state dump provider is set through a free function and lives outside the engine,
 * so it has to be cleared after use.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "unit/temp_folder.h"

using namespace pf;
namespace fs = std::filesystem;

namespace {

// Script positions count y from the top and the input counts it from the bottom, so a script y of
// 100 is seen as 800 - 100 = 700.
constexpr float kScreenHeight = 800;
// Expected frame numbers rest on this length: 0.2 s is 4 frames, and the 5 s a blocked tap waits
// is 100 frames.
constexpr double kFrame = 0.05;

// What the game saw of the pointer and keys in one frame.
struct SeenFrame {
  // `down` and `up` mark the frame of the change itself, while `held` stays true from the press
  // until the frame of the release, where it is already false.
  bool down = false, up = false, held = false;
  Vec2 position;
  std::vector<Key> keys;
  std::string text;
};

class TempDir {
 public:
  const fs::path& path() const { return path_; }

 private:
  // Must be declared before `path_`, whose initializer reads it; members are built in the order
  // they are declared.
  test_support::TempFolder pathFolder_{"bv_script"};
  fs::path path_ = pathFolder_.path();
};

// An engine with input and a script; frames are counted from 1 as the engine does.
class ScriptRun : public ::testing::Test {
 protected:
  ScriptRun() {
    // AddSystem takes over the unique_ptr and returns a plain pointer, so `input` and `runner` do
    // not own what they point to and are usable as long as `engine` lives.
    input = engine.AddSystem(std::make_unique<InputSystem>());
    input->SetScreenSize({400, kScreenHeight});
  }
  // The provider does not belong to this engine, so one left in place would still answer in the
  // next test.
  ~ScriptRun() override { SetStateDumpProvider(nullptr); }

  void Load(const std::string& text) {
    runner = engine.AddSystem(ScriptRunner::FromText(text, "test.jsonl"));
    // Puts the `widgets` map in place of a real UI. A name missing from the map gives nullopt,
    // which the runner takes as not shown. Tests that want another lookup, or none, add their
    // runner without calling Load.
    runner->SetWidgetLookup([this](std::string_view name) -> std::optional<WidgetOnScreen> {
      auto it = widgets.find(std::string(name));
      if (it == widgets.end()) return std::nullopt;
      return it->second;
    });
  }
  // Runs frames until the script is finished or the game quits (at most `limit`).
  void Run(int limit = 200, double seconds = kFrame) {
    // The quit request is checked before a step and `finished` after recording, so the frame in
    // which the script ends or fails is still in `seen`. A script that quits at the end of frame 3
    // leaves 3 entries.
    for (int i = 0; i < limit && !engine.quitRequested(); ++i) {
      engine.Step(seconds);
      seen.push_back(
          {input->wentDown, input->wentUp, input->held, input->position, input->keys, input->text});
      if (runner->finished()) break;
    }
  }
  // The frame (from 1) of the first press, release, key or text; 0 when none.
  int FrameOf(bool SeenFrame::*flag) const {
    // seen[0] is frame 1, hence the + 1, which also leaves 0 free to mean that the flag was never
    // set. The pointer to member lets one loop serve `down`, `up` and `held`.
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (seen[i].*flag) return static_cast<int>(i) + 1;
    return 0;
  }

  Engine engine;
  InputSystem* input = nullptr;
  ScriptRunner* runner = nullptr;
  std::map<std::string, WidgetOnScreen> widgets;
  std::vector<SeenFrame> seen;
  // Captures from the moment the fixture is built, so errors logged while a script is loading are
  // found as well as those from running it.
  LogCapture log;
};

}  // namespace

TEST_F(ScriptRun, ADragPressesMovesEveryFrameAndReleasesWithYCountedFromTheTop) {
  Load(R"({"drag": {"from": [100, 100], "to": [100, 300], "seconds": 0.2}})");
  Run();
  ASSERT_TRUE(runner->finished());
  // The press is queued at the end of frame 1 and seen in frame 2; each later
  // frame moves a quarter of the way (0.05 s of 0.2 s); the release comes at the end.
  ASSERT_EQ(seen.size(), 6u);
  // The first step runs at the end of frame 1, so the input of that frame is still untouched.
  EXPECT_FALSE(seen[0].held);
  EXPECT_TRUE(seen[1].down);
  // The script's 100 to 300 from the top is 700 to 500 here. Each quarter of the drag covers 200 /
  // 4 = 50, giving 650, 600 and 550 before the release at 500.
  EXPECT_EQ(seen[1].position, Vec2(100, 700));
  EXPECT_EQ(seen[2].position, Vec2(100, 650));
  EXPECT_TRUE(seen[2].held);
  EXPECT_EQ(seen[3].position, Vec2(100, 600));
  EXPECT_EQ(seen[4].position, Vec2(100, 550));
  EXPECT_TRUE(seen[5].up);
  EXPECT_EQ(seen[5].position, Vec2(100, 500));
  EXPECT_FALSE(seen[5].held);
}

TEST_F(ScriptRun, PointerStepsTakeOneFrameEachInOrder) {
  Load(R"({"down": [10, 0]}
{"move": [20, 800]}
{"up": [30, 400]})");
  Run();
  // One frame before the first step shows, then one for each of the three steps.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(seen[1].down);
  // The two edges of the screen swap: 0 from the top is 800 here, and 800 in the next step is 0.
  EXPECT_EQ(seen[1].position, Vec2(10, 800));
  EXPECT_TRUE(seen[2].held);
  EXPECT_EQ(seen[2].position, Vec2(20, 0));
  EXPECT_TRUE(seen[3].up);
  EXPECT_EQ(seen[3].position, Vec2(30, 400));
}

TEST_F(ScriptRun, AWaitCountsRealFrameTimeEvenWhileTheGameIsPaused) {
  Load(R"({"wait": 0.2}
{"down": [0, 0]})");
  // With time scale 0 a wait counted in scaled time would never end; Run would stop at its limit
  // and FrameOf would return 0.
  SetTimeScale(0);
  Run();
  // The wait begins at the end of frame 1 and ends with frame 5 (4 x 0.05 s).
  EXPECT_EQ(FrameOf(&SeenFrame::down), 6);
}

TEST_F(ScriptRun, AWaitAddsUpFramesOfDifferentLengths) {
  Load(R"({"wait": 0.3}
{"down": [0, 0]})");
  // Stepped by hand because Run uses one length for its frames. The first 0.01 does not count,
  // since the wait begins at the end of that frame.
  for (double dt : {0.01, 0.1, 0.15, 0.04, 0.01, 0.01, 0.01}) {
    engine.Step(dt);
    // Sets `down` alone; the other members of SeenFrame take their defaults, which is enough for
    // FrameOf.
    seen.push_back({input->wentDown});
  }
  // 0.1 + 0.15 + 0.04 + 0.01 = 0.3 by frame 5; the press shows in frame 6.
  EXPECT_EQ(FrameOf(&SeenFrame::down), 6);
}

TEST_F(ScriptRun, FramesWaitsThatManyFrames) {
  Load(R"({"frames": 3}
{"down": [0, 0]})");
  Run();
  // The count starts at the end of frame 1 and takes in frames 2, 3 and 4; the press queued at the
  // end of frame 4 shows in frame 5.
  EXPECT_EQ(FrameOf(&SeenFrame::down), 5);
}

TEST_F(ScriptRun, ATapPressesAndReleasesAtTheCentreOfTheNamedWidget) {
  // The rectangle is x, y, width and height, so its centre is (10 + 50, 20 + 20) = (60, 40).
  // Unlike script positions it is not turned over.
  widgets["btnPlay"] = {{10, 20, 100, 40}};  // already y upward
  Load(R"({"tap": "btnPlay"}
{"key": "Enter"})");
  Run();
  EXPECT_EQ(FrameOf(&SeenFrame::down), 2);
  EXPECT_EQ(seen[1].position, Vec2(60, 40));
  EXPECT_EQ(FrameOf(&SeenFrame::up), 3);
  EXPECT_EQ(seen[2].position, Vec2(60, 40));
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[3].keys, std::vector<Key>{Key::Enter}) << "the next step runs after the release";
}

TEST_F(ScriptRun, KeysAndTextReachTheInputOneFrameEach) {
  Load(R"({"text": "12"}
{"key": "Backspace"}
{"key": "Escape"})");
  Run();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].text, "12");
  // Comparing the whole vector also shows that a key is gone in the next frame: Backspace must not
  // be listed again next to Escape.
  EXPECT_EQ(seen[2].keys, std::vector<Key>{Key::Backspace});
  EXPECT_EQ(seen[3].keys, std::vector<Key>{Key::Escape});
}

TEST_F(ScriptRun, ATapOnANameNotShownFailsWithFileLineAndStepAndExitStatus3) {
  // Another widget is on screen, so the tap has to fail because of the name and not because the
  // map is empty.
  widgets["btnPlay"] = {{0, 0, 10, 10}};
  Load(R"({"frames": 1}
# the shop is not open yet
{"tap": "btnShop"}
{"down": [0, 0]})");
  Run();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.exitCode(), kScriptFailedExitCode);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "test.jsonl:3: "));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"btnShop\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "{\"tap\": \"btnShop\"}"));
  EXPECT_EQ(FrameOf(&SeenFrame::down), 0) << "nothing after the failed step runs";
}

TEST_F(ScriptRun, ATapClicksARealButtonFoundThroughTheUiToolkit) {
  InstallUiSystem(engine);
  GameObject* canvas = engine.scene().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  GameObject* play = engine.scene().CreateObject("btnPlay", canvas);
  play->AddComponent<RectTransform>()->sizeDelta = {120, 60};
  play->AddComponent<Image>();
  int clicks = 0;
  play->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // Added without Load, so the map lookup is not installed and the name has to be resolved through
  // the UI toolkit.
  runner = engine.AddSystem(ScriptRunner::FromText(R"({"frames": 1}
{"tap": "btnPlay"}
{"tap": "btnShop"})",
                                                   "ui.jsonl"));
  Run();
  EXPECT_EQ(clicks, 1);
  // The one-frame wait ends with frame 2, so the press shows in frame 3, which is seen[2].
  EXPECT_EQ(FrameOf(&SeenFrame::down), 3);
  EXPECT_EQ(seen[2].position, Vec2(200, 400)) << "the centre of a button centred on the screen";
  EXPECT_EQ(engine.exitCode(), kScriptFailedExitCode);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ui.jsonl:3: no visible widget is named \"btnShop\""));
}

// A button centred on the screen, and what keeps it from taking input for a while.
struct BlockedTap {
  const char* what;
  // `block` runs before the first frame and `unblock` must undo it fully, since the tap is then
  // expected to click. Both receive the canvas and the button because the cases act on different
  // objects.
  std::function<void(GameObject* canvas, Button* button)> block;
  std::function<void(GameObject* canvas, Button* button)> unblock;
  // A part of the error text expected when the block is never lifted.
  const char* reason;
  // GoogleTest finds this friend by argument lookup and prints the case by its description;
  // without it a failure would show the raw bytes of the struct.
  friend void PrintTo(const BlockedTap& b, std::ostream* os) { *os << b.what; }
};

class BlockedTapRun : public ScriptRun, public ::testing::WithParamInterface<BlockedTap> {
 protected:
  // Runs {"tap": "btnPlay"} with the block lifted after `liftAfter` seconds (never when < 0).
  void TapWhileBlocked(double liftAfter) {
    InstallUiSystem(engine);
    GameObject* canvas = engine.scene().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* play = engine.scene().CreateObject("btnPlay", canvas);
    play->AddComponent<RectTransform>()->sizeDelta = {120, 60};
    play->AddComponent<Image>();
    Button* button = play->AddComponent<Button>();
    button->onClick.AddListener([&] { ++clicks; });
    // Applied before the runner is added, so the very first try of the tap already meets the
    // block.
    GetParam().block(canvas, button);
    runner = engine.AddSystem(ScriptRunner::FromText(R"({"tap": "btnPlay"})", "tap.jsonl"));
    // 200 frames are 10 s, twice the time a blocked tap waits, so the loop ends because the script
    // finished and not because it ran out.
    for (int frame = 1; frame <= 200 && !runner->finished(); ++frame) {
      // The small margin keeps rounding in frame * 0.05 from delaying the lift by a frame. For 1.0
      // s the block goes just before frame 20 is stepped, and the press shows in frame 21. Setting
      // `liftAfter` to -1 makes this happen once.
      if (liftAfter >= 0 && frame * kFrame >= liftAfter - 1e-9) {
        GetParam().unblock(canvas, button);
        liftAfter = -1;
      }
      engine.Step(kFrame);
      // Keeps the first press; 0 stands for none, as the frames here count from 1.
      if (input->wentDown && !pressFrame) pressFrame = frame;
    }
  }

  int clicks = 0;
  int pressFrame = 0;
};

const BlockedTap kBlockedTaps[] = {
    {"a full-screen fade over the button",
     [](GameObject* canvas, Button*) {
       // The lambda captures nothing, so it reaches the scene through the current engine. The fade
       // is created after the button under the same canvas and so lies over it.
       GameObject* fade = Engine::Current().scene().CreateObject("ScreenFade", canvas);
       auto* rect = fade->AddComponent<RectTransform>();
       // Anchors from 0 to 1 stretch the fade over the whole canvas, button included. The picture
       // is half transparent and must still block the tap.
       rect->anchorMin = {0, 0};
       rect->anchorMax = {1, 1};
       fade->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
     },
     [](GameObject* canvas, Button*) { canvas->Find("ScreenFade")->SetActive(false); },
     "\"ScreenFade\" is over it"},
    {"a button that is not interactable yet",
     [](GameObject*, Button* button) { button->interactable = false; },
     [](GameObject*, Button* button) { button->interactable = true; }, "not interactable"},
};

TEST_P(BlockedTapRun, ATapWaitsForItsWidgetToTakeInputThenClicksIt) {
  TapWhileBlocked(1.0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pressFrame, 21) << "pressed in the first frame after the block was lifted";
  EXPECT_FALSE(engine.quitRequested());
  // The delay is logged even though the tap worked in the end, so a slow script can be explained
  // from its log.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "waited"));
}

TEST_P(BlockedTapRun, ATapOnAWidgetThatNeverTakesInputFailsWithExitStatus3SayingWhy) {
  TapWhileBlocked(-1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(pressFrame, 0);
  EXPECT_EQ(engine.exitCode(), kScriptFailedExitCode);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "tap.jsonl:1: the widget \"btnPlay\" does not take input"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().reason));
  // 5 s of 0.05 s frames: the wait ends in frame 101, not before.
  EXPECT_GE(FrameCount(), 100u);
}

// Named by index, because GoogleTest allows only letters, digits and underscores in these names
// and the descriptions have spaces.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockedTapRun, ::testing::ValuesIn(kBlockedTaps),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(ScriptRun, ABadLineFailsTheWholeScriptBeforeAnythingRuns) {
  Load(R"({"down": [0, 0]}
{"frames": 1}
{"key": "Tab"})");
  // Already known after loading, before a frame has run. The first line is valid, yet its press
  // must not happen.
  EXPECT_TRUE(runner->loadFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "test.jsonl:3: unknown key \"Tab\""));
  Run();
  EXPECT_EQ(engine.exitCode(), kScriptFailedExitCode);
  // The failed load ends the game in the first frame, so Run records one entry and stops.
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(FrameOf(&SeenFrame::down), 0);
}

TEST_F(ScriptRun, AScriptFileThatCannotBeReadFails) {
  // A file that cannot be read still gives a runner to add; the failure shows in loadFailed and,
  // once a frame runs, in the exit code.
  runner = engine.AddSystem(ScriptRunner::FromFile("/nonexistent/steps.jsonl"));
  EXPECT_TRUE(runner->loadFailed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/steps.jsonl"));
  Run();
  EXPECT_EQ(engine.exitCode(), kScriptFailedExitCode);
}

TEST_F(ScriptRun, AScriptFileIsReadWithItsNameInErrors) {
  TempDir dir;
  fs::path file = dir.path() / "steps.jsonl";
  ASSERT_TRUE(WriteTextFile(file, "{\"frames\": 1}\n{\"tap\": \"nothing\"}\n"));
  runner = engine.AddSystem(ScriptRunner::FromFile(file));
  Run();
  EXPECT_EQ(engine.exitCode(), kScriptFailedExitCode);
  EXPECT_TRUE(log.Contains(LogLevel::Error, file.string() + ":2: "));
}

TEST_F(ScriptRun, QuitEndsTheGameWithStatus0AndNothingAfterItRuns) {
  Load(R"({"frames": 2}
{"quit": true}
{"down": [0, 0]})");
  Run();
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(engine.exitCode(), 0);
  // The two-frame wait covers frames 2 and 3, and the quit acts at the end of frame 3 without a
  // frame of its own.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(FrameOf(&SeenFrame::down), 0);
}

TEST_F(ScriptRun, TheGameGoesOnAfterTheLastStep) {
  Load(R"({"frames": 1})");
  Run();
  ASSERT_TRUE(runner->finished());
  // Steps on by hand because Run stops as soon as the script is finished.
  for (int i = 0; i < 10; ++i) engine.Step(kFrame);
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(ScriptRun, ADumpStepWritesTheGameStateOfThatFrame) {
  TempDir dir;
  fs::path file = dir.path() / "state.json";
  SetStateDumpProvider([] { return nlohmann::json{{"GameState", 2}, {"Level", 7}}; });
  Load(R"({"frames": 4}
{"dump": ")" +
       file.string() + R"("})");
  Run();
  auto text = ReadTextFile(file);
  ASSERT_TRUE(text);
  auto state = nlohmann::json::parse(*text);
  EXPECT_EQ(state["GameState"], 2);
  EXPECT_EQ(state["Level"], 7);
  // The four-frame wait covers frames 2 to 5 and the dump is written at the end of that same frame
  // 5.
  EXPECT_EQ(state["frame"], 5);
}

TEST_F(ScriptRun, AScreenshotWithoutARendererFails) {
  TempDir dir;
  Load(R"({"screenshot": ")" + (dir.path() / "a.png").string() + R"("})");
  Run();
  EXPECT_EQ(engine.exitCode(), kScriptFailedExitCode);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "test.jsonl:1: there is no renderer"));
}

TEST_F(ScriptRun, AScreenshotStepWritesThePictureOfTheFrameJustDrawn) {
  auto render = RenderSystem::CreateHeadless(400, 800);
  // A machine without a software renderer gives a null pointer; the test is then skipped, not
  // failed.
  if (!render) GTEST_SKIP() << "no software renderer";
  engine.AddSystem(std::move(render));
  TempDir dir;
  fs::path file = dir.path() / "shot.png";
  Load(R"({"frames": 1}
{"screenshot": ")" +
       file.string() + R"("})");
  Run();
  EXPECT_FALSE(engine.quitRequested());
  auto bytes = ReadBinaryFile(file);
  ASSERT_TRUE(bytes);
  // A PNG file opens with an 8-byte signature whose bytes 1 to 3 are the letters PNG; byte 0 is
  // not a letter.
  ASSERT_GE(bytes->size(), 8u);
  EXPECT_EQ((*bytes)[1], 'P');
  EXPECT_EQ((*bytes)[2], 'N');
  EXPECT_EQ((*bytes)[3], 'G');
}

TEST(ScriptDeterminism, TheSameScriptWithFixedFramesGivesTheSameDumpTwice) {
  TempDir dir;
  // Builds a fresh engine for each run so that the frame count and the input start over. The trace
  // holds frame numbers and positions, so a difference in timing or movement between the runs ends
  // up in the dump.
  auto runOnce = [&](const fs::path& dump) {
    Engine engine;
    auto* input = engine.AddSystem(std::make_unique<InputSystem>());
    std::vector<nlohmann::json> trace;
    SetStateDumpProvider([&] { return nlohmann::json{{"trace", trace}}; });
    auto* runner = engine.AddSystem(ScriptRunner::FromText(
        R"({"drag": {"from": [0, 0], "to": [90, 30], "seconds": 0.1}}
{"wait": 0.05}
{"dump": ")" +
            dump.string() + R"("})",
        "same.jsonl"));
    for (int i = 0; i < 50 && !runner->finished(); ++i) {
      engine.Step(1.0 / 60);
      // Added after the step, so a dump written during a step holds the frames before it and not
      // its own.
      trace.push_back({FrameCount(), input->held, input->position.x, input->position.y});
    }
    // The provider refers to the local `trace` and must be gone before this function returns.
    SetStateDumpProvider(nullptr);
    return ReadTextFile(dump);
  };
  auto first = runOnce(dir.path() / "first.json");
  auto second = runOnce(dir.path() / "second.json");
  // Two missing files would compare equal as empty optionals, so the first has to exist before the
  // comparison means anything.
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
}
