/*
 * Plays a parsed script against the engine, one frame end at a time. EndFrame begins the steps in
 * order and runs on through those that finish at once, until one reports Waiting; the next frame's
 * call continues that step with the frame time that has passed. Input steps queue events in the
 * input system, and a step that cannot be done goes through Fail, which ends the run.
 */
#include <algorithm>

#include "platform/automation.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/time.h"

namespace pf {
namespace {

// Frame times are floats; a wait that ends exactly on a frame must end there.
constexpr double kWaitTolerance = 1e-6;

InputSystem* Input() { return Engine::Current().system<InputSystem>(); }

// Script pixels count from the top-left corner, input pixels from the lower-left.
Vec2 ToInputPixels(Vec2 topLeft) { return {topLeft.x, ScreenSize().y - topLeft.y}; }

}  // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::FromFile(const std::filesystem::path& file) {
  auto text = ReadTextFile(file);
  if (!text) {
    LogError("script error: cannot read the script " + file.string());
    // The constructor is private, so make_unique cannot reach it. A runner is returned even now,
    // because its first EndFrame is what makes the game quit with the failure status.
    return std::unique_ptr<ScriptRunner>(new ScriptRunner({}, true));
  }
  return FromText(*text, file.string());
}

std::unique_ptr<ScriptRunner> ScriptRunner::FromText(std::string_view text, std::string fileName) {
  ParsedScript script = ParseScript(text, fileName);
  for (const std::string& error : script.errors) LogError("script error: " + error);
  // A single bad line is enough to set loadFailed_, and then none of the parsed steps runs.
  return std::unique_ptr<ScriptRunner>(
      new ScriptRunner(std::move(script.steps), !script.errors.empty()));
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, bool loadFailed)
    : steps_(std::move(steps)), loadFailed_(loadFailed) {}

void ScriptRunner::EndFrame() {
  if (finished_) return;
  if (loadFailed_) {
    finished_ = true;
    Engine::Current().Quit(kScriptFailedExitCode);
    return;
  }
  // Steps that end at once, such as a dump followed by a resize, run in the same frame. A script
  // without steps is finished on the first call.
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_];
    // Only a step that began in an earlier frame has lived through this one.
    Outcome outcome = inStep_ ? Continue(step, UnscaledDeltaTime()) : Begin(step);
    inStep_ = outcome == Outcome::Waiting;
    if (inStep_) return;
    // A quit step returns Done but has set finished_, so the steps after it are not begun.
    if (outcome == Outcome::Failed || finished_) {
      finished_ = true;
      return;
    }
    ++next_;
  }
  finished_ = true;
  LogInfo("script: all " + std::to_string(steps_.size()) + " steps done at frame " +
          std::to_string(FrameCount()));
}

ScriptRunner::Outcome ScriptRunner::Begin(const ScriptStep& step) {
  elapsed_ = 0;
  framesLeft_ = 1;  // an input step lets one frame see its event
  released_ = false;
  pressed_ = false;
  InputSystem* input = Input();
  switch (step.kind) {
    case ScriptStepKind::Wait:
      return step.seconds > 0 ? Outcome::Waiting : Outcome::Done;
    case ScriptStepKind::Frames:
      // With 3 frames, Continue counts down to 2, 1 and 0 at the next three frame ends, and the
      // following step begins at the third.
      framesLeft_ = step.frames;
      return step.frames > 0 ? Outcome::Waiting : Outcome::Done;
    case ScriptStepKind::Down:
    case ScriptStepKind::Move:
    case ScriptStepKind::Up:
      return QueuePointer(step, step.kind, step.from);
    case ScriptStepKind::Drag:
      return QueuePointer(step, ScriptStepKind::Down, step.from);
    case ScriptStepKind::Tap:
      return TryTap(step);
    case ScriptStepKind::Wheel:
      if (!input) return Fail(step, "there is no input system");
      // The move is queued before the wheel, so the pointer is already at the target when the
      // notches arrive.
      input->QueuePointerMove(ToInputPixels(step.from));
      input->QueueWheel({0, static_cast<float>(step.notches)});
      return Outcome::Waiting;
    case ScriptStepKind::Key:
    case ScriptStepKind::Text:
      if (!input) return Fail(step, "there is no input system");
      if (step.kind == ScriptStepKind::Key)
        input->QueueKey(step.key);
      else
        input->QueueText(step.text);
      return Outcome::Waiting;
    case ScriptStepKind::Screenshot: {
      auto* render = Engine::Current().system<RenderSystem>();
      if (!render) return Fail(step, "there is no renderer to take a screenshot");
      if (!render->SaveScreenshot(step.text))
        return Fail(step, "the screenshot could not be written");
      return Outcome::Done;
    }
    case ScriptStepKind::Resize: {
      auto* render = Engine::Current().system<RenderSystem>();
      if (!render) return Fail(step, "there is no window to resize");
      if (!render->Resize(static_cast<int>(step.to.x), static_cast<int>(step.to.y)))
        return Fail(step, "the window could not be resized");
      return Outcome::Done;
    }
    case ScriptStepKind::Dump:
      if (!WriteStateDump(step.text)) return Fail(step, "the state dump could not be written");
      return Outcome::Done;
    case ScriptStepKind::Quit:
      LogInfo("script: quit at " + step.file + ":" + std::to_string(step.line));
      Engine::Current().Quit(0);
      finished_ = true;
      return Outcome::Done;
  }
  return Fail(step, "unknown step");
}

ScriptRunner::Outcome ScriptRunner::Continue(const ScriptStep& step, double frameSeconds) {
  switch (step.kind) {
    case ScriptStepKind::Wait:
      elapsed_ += frameSeconds;
      return elapsed_ + kWaitTolerance >= step.seconds ? Outcome::Done : Outcome::Waiting;
    case ScriptStepKind::Drag: {
      if (released_) return Outcome::Done;
      elapsed_ += frameSeconds;
      // For a drag of 2 seconds, 0.5 s of frame time gives t = 0.25, a quarter of the way. A drag
      // of 0 seconds takes t = 1 on its first continued frame, which also avoids dividing by zero.
      double t = step.seconds > 0 ? std::min(1.0, elapsed_ / step.seconds) : 1.0;
      if (t + kWaitTolerance >= 1) t = 1;
      Vec2 at = step.from + (step.to - step.from) * static_cast<float>(t);
      QueuePointer(step, ScriptStepKind::Move, at);
      if (t < 1) return Outcome::Waiting;
      // The last move and the release are queued in the same frame. The step then waits one more
      // frame, so the release is seen before the next step begins.
      released_ = true;
      return QueuePointer(step, ScriptStepKind::Up, step.to);
    }
    case ScriptStepKind::Tap:
      if (!pressed_) {
        elapsed_ += frameSeconds;
        return TryTap(step);
      }
      if (released_) return Outcome::Done;
      released_ = true;
      // Releases where the press went, even if the widget has moved since.
      Input()->QueuePointerUp(tapAt_);
      return Outcome::Waiting;
    default:
      return --framesLeft_ > 0 ? Outcome::Waiting : Outcome::Done;
  }
}

ScriptRunner::Outcome ScriptRunner::TryTap(const ScriptStep& step) {
  const std::optional<WidgetOnScreen> widget = widgetLookup_(step.text);
  // A missing widget fails at once; only one that is visible but blocked is waited for. The lookup
  // is made afresh on each attempt, so a widget that vanishes during the wait fails too.
  if (!widget) return Fail(step, "no visible widget is named \"" + step.text + "\"");
  InputSystem* input = Input();
  if (!input) return Fail(step, "there is no input system");
  if (!widget->missedBecause.empty()) {
    if (elapsed_ + kWaitTolerance < kTapWaitSeconds) return Outcome::Waiting;
    return Fail(step, "the widget \"" + step.text + "\" does not take input (" +
                          widget->missedBecause + ") after waiting " +
                          std::to_string(static_cast<int>(kTapWaitSeconds)) + " s");
  }
  // elapsed_ is still 0 when the attempt made in Begin succeeds, so a tap that lands at once is
  // not logged.
  if (elapsed_ > 0) {
    LogInfo("script: " + step.Describe("the tap waited " + std::to_string(elapsed_) +
                                       " s for the widget to take input"));
  }
  const ScreenRect& rect = widget->rect;
  // The rectangle already counts y upward, so its centre needs no ToInputPixels: x 100, w 40 and y
  // 50, h 20 give (120, 60).
  tapAt_ = {rect.x + rect.w / 2, rect.y + rect.h / 2};
  input->QueuePointerDown(tapAt_);
  pressed_ = true;
  return Outcome::Waiting;
}

ScriptRunner::Outcome ScriptRunner::QueuePointer(const ScriptStep& step, ScriptStepKind kind,
                                                 Vec2 topLeftPixels) {
  InputSystem* input = Input();
  if (!input) return Fail(step, "there is no input system");
  // In a window 600 pixels high, a script y of 100 becomes an input y of 500.
  Vec2 at = ToInputPixels(topLeftPixels);
  if (kind == ScriptStepKind::Down)
    input->QueuePointerDown(at);
  else if (kind == ScriptStepKind::Up)
    input->QueuePointerUp(at);
  else
    input->QueuePointerMove(at);
  return Outcome::Waiting;
}

ScriptRunner::Outcome ScriptRunner::Fail(const ScriptStep& step, std::string_view what) {
  LogError("script error: " + step.Describe(what));
  Engine::Current().Quit(kScriptFailedExitCode);
  return Outcome::Failed;
}

}  // namespace pf
