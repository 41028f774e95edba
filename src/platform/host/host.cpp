#include "platform/host.h"

#include <csignal>
#include <string>

#include "platform/clock.h"
#include "platform/host/frame_costs.h"
#include "platform/host/frame_timing.h"
#include "platform/host/quit_signals.h"
#include "platform/host/window_events.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/render/sprite_pixels.h"
#include "platform/text.h"
#include "platform/time.h"

namespace pf {
namespace {

constexpr int kIconPixels = 64;

void SetWindowIcon(SDL_Window* window, const std::string& resource) {
  auto sprite = Sprite::LoadResource(resource);
  if (!sprite) return;  // the loader said why; the window simply has no icon
  if (SurfacePtr icon = SpritePixels::ToSurface(*sprite, kIconPixels))
    SDL_SetWindowIcon(window, icon.get());
}

// Frames are paced to the frame rate the game asks for, as a screen shows
// them: a window by its vsync or a delay, a headless game on the real clock
// by a delay, so that N headless frames show what N frames on a screen
// show. Headless frames of a fixed length (tests, replays) run back to back.
class FramePacer {
 public:
  explicit FramePacer(SDL_Window* window) : window_(window) {
    SDL_RendererInfo info{};
    if (window && SDL_GetRendererInfo(SDL_GetRenderer(window), &info) == 0)
      vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }

  void AfterFrame(double spentSeconds) {
    if (window_) FollowScreenSaverSetting();
    SDL_DisplayMode mode{};
    int hz = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    double wait = PacingDelay(spentSeconds, TargetFrameRate(), hz, vsync_);
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }

 private:
  void FollowScreenSaverSetting() {
    bool awake = KeepScreenAwake();
    if (awake == keptAwake_) return;
    keptAwake_ = awake;
    awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }

  SDL_Window* window_;
  bool vsync_ = false;
  bool keptAwake_ = false;
};

double SecondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

RenderSystem* EnsureRenderSystem(Engine& engine, const HostOptions& options) {
  if (auto* existing = engine.system<RenderSystem>()) return existing;
  auto made = options.headless ? RenderSystem::CreateHeadless(options.width, options.height)
                               : RenderSystem::CreateWindowed(WindowTitle(options), options.width,
                                                              options.height);
  return made ? engine.AddSystem(std::move(made)) : nullptr;
}

void QuitOnSignal(Engine& engine, QuitSignals& signals) {
  const std::optional<int> signal = signals.Take();
  if (!signal) return;
  LogInfo(std::string("quitting on ") + (*signal == SIGTERM ? "SIGTERM" : "SIGINT") +
          ", as on closing the window");
  engine.Quit(0);
}

}  // namespace

int RunHost(Engine& engine, const HostOptions& options) {
  // Before the video starts, so that SDL leaves these signals to us.
  QuitSignals signals;
  if (!options.fontPath.empty()) SetFontFile(options.fontPath);
  InputSystem* input = engine.system<InputSystem>();
  if (!input) input = engine.AddSystem(std::make_unique<InputSystem>());
  RenderSystem* render = EnsureRenderSystem(engine, options);
  if (!render) return 1;

  SDL_Window* window = render->window();
  if (window) SetWindowIcon(window, options.iconResource);
  std::optional<FramePacer> pacer;
  if (window || !options.fixedDt) pacer.emplace(window);

  long frames = 0;
  FrameCosts costs;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!engine.quitRequested() && !(options.frames && frames >= *options.frames)) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    if (window) PumpWindowEvents(engine, *input, window);
    QuitOnSignal(engine, signals);
    if (engine.quitRequested()) break;
    input->SetScreenSize(render->screenSize());
    double elapsed =
        static_cast<double>(frameStart - last) / static_cast<double>(SDL_GetPerformanceFrequency());
    last = frameStart;
    const double seconds = FrameSeconds(elapsed, options.fixedDt);
    if (options.clockFollowsFrames) AdvanceFakeClock(seconds);
    engine.Step(seconds);
    render->Present();
    costs.Add(SecondsSince(frameStart));
    ++frames;
    if (pacer) pacer->AfterFrame(SecondsSince(frameStart));
  }

  if (!options.screenshotPath.empty()) render->SaveScreenshot(options.screenshotPath);
  LogFrameCosts(costs);
  return engine.exitCode();
}

}  // namespace pf
