#pragma once
// Automation for tests and tools: an input script that plays the game
// (--script FILE) and the state dump that tells what the game is doing
// (--dump-state FILE, the "dump" step).
//
// A script is JSON Lines, one step per line, run in order from the first
// frame (see automation/script_step.h for the steps). Coordinates are window
// pixels from the top-left corner, as in a screenshot. Steps run at the end
// of a frame, after it was drawn, so an input step's events are seen in the
// next frame and a screenshot shows the frame just drawn. Every input step
// lasts one frame (a tap two: press, then release) before the next step runs.
// Waits count frame time, never the wall clock, so the same script with a
// fixed frame time runs the same way every time.
//
// A tap on a visible widget that does not take input yet (a fade still over
// it, a button not yet enabled) waits for it, up to kTapWaitSeconds of frame
// time; then it fails. A step that cannot be done, and a script with a bad
// line, log an error line with file:line and the step, and quit the game with
// exit status 3.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/script_step.h"
#include "platform/engine.h"
#include "platform/painter.h"

namespace pf {

// The exit status of a game whose script failed.
constexpr int kScriptFailedExitCode = 3;

// A widget as a tap finds it: where it is shown (window pixels, y upward) and
// why a press at its centre would not reach it now (another widget over it,
// such as a screen fade, or a button that is not interactable); empty when it
// would.
struct WidgetOnScreen {
  ScreenRect rect;
  std::string missedBecause;
};
// The widget with this name shown on top, or nothing when no visible widget
// has that name.
using WidgetLookup = std::function<std::optional<WidgetOnScreen>(std::string_view name)>;
// The UI toolkit's answer: its top-most visible widget of that name.
std::optional<WidgetOnScreen> FindVisibleWidget(std::string_view name);

// How long a tap waits, in frame time, for its widget to take input.
constexpr double kTapWaitSeconds = 5;

class ScriptRunner : public EngineSystem {
 public:
  // Reads and checks the whole script; bad lines are logged at once.
  static std::unique_ptr<ScriptRunner> FromFile(const std::filesystem::path& file);
  static std::unique_ptr<ScriptRunner> FromText(std::string_view text, std::string fileName);

  // The script could not be read or has bad lines: the first frame quits with 3.
  bool loadFailed() const { return loadFailed_; }
  // Every step ran, or one failed, or the script quit.
  bool finished() const { return finished_; }
  const std::vector<ScriptStep>& steps() const { return steps_; }

  // Tests replace the UI toolkit's lookup with their own; nullptr restores it.
  void SetWidgetLookup(WidgetLookup lookup) {
    widgetLookup_ = lookup ? std::move(lookup) : FindVisibleWidget;
  }

  void EndFrame() override;

 private:
  ScriptRunner(std::vector<ScriptStep> steps, bool loadFailed);
  enum class Outcome { Done, Waiting, Failed };
  Outcome Begin(const ScriptStep& step);
  Outcome Continue(const ScriptStep& step, double frameSeconds);
  Outcome Fail(const ScriptStep& step, std::string_view what);
  Outcome QueuePointer(const ScriptStep& step, ScriptStepKind kind, Vec2 topLeftPixels);
  // Presses the widget once it takes input; fails when it is gone or the wait runs out.
  Outcome TryTap(const ScriptStep& step);

  std::vector<ScriptStep> steps_;
  bool loadFailed_;
  bool finished_ = false;
  std::size_t next_ = 0;
  bool inStep_ = false;
  // The running step's progress.
  double elapsed_ = 0;
  std::int64_t framesLeft_ = 0;
  bool released_ = false;
  bool pressed_ = false;
  Vec2 tapAt_;
  WidgetLookup widgetLookup_ = FindVisibleWidget;
};

// The game's own state for dumps ("GameState", "Level", ...); replaces any
// provider installed before (nullptr removes it).
void SetStateDumpProvider(std::function<nlohmann::json()> provider);
// The provider's object plus the engine's keys: "frame", "timeScale" (unless
// the provider set it) and "playingSounds" (the clips sounding now, when there
// is an audio system and the provider did not set it). Throws
// std::runtime_error when the provider gives something other than an object.
nlohmann::json DumpState();
// DumpState as pretty JSON, written atomically; false and an error line on failure.
bool WriteStateDump(const std::filesystem::path& file);

}  // namespace pf
