// The browser's host: the page owns the thread and calls one frame per
// animation frame; the canvas fills the page (web/shell.html sizes it with
// CSS and SDL gives it the device's pixels); touches reach the game as the
// primary pointer through SDL's mouse events; the browser's back button is
// the game's Escape; the player's store is written to the page's persistent
// file system (see web/shell.html) after the frame's commit, at most once a
// second, and whenever the page is hidden.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/host/frame_costs.h"
#include "platform/host/frame_timing.h"
#include "platform/host/window_events.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/text.h"

namespace pf {
namespace {

constexpr double kStoreSyncSeconds = 1.0;

struct WebSession {
  Engine* engine = nullptr;
  InputSystem* input = nullptr;
  RenderSystem* render = nullptr;
  HostOptions options;
  long frames = 0;
  double lastFrame = 0;  // seconds of the page's clock
  double lastSync = 0;
  FrameCosts costs;
};

// The one session of the page, for the page's calls into the game.
WebSession* gSession = nullptr;

double PageSeconds() { return emscripten_get_now() / 1000.0; }

void SyncStore() {
  EM_ASM({
    if (Module.bvSyncStore) Module.bvSyncStore();
  });
}

void EndSession(WebSession& s) {
  emscripten_cancel_main_loop();
  if (!s.options.screenshotPath.empty()) s.render->SaveScreenshot(s.options.screenshotPath);
  LogFrameCosts(s.costs);
  SyncStore();
  EM_ASM(
      {
        if (Module.bvExited) Module.bvExited($0);
      },
      s.engine->exitCode());
}

bool Finished(const WebSession& s) {
  return s.engine->quitRequested() || (s.options.frames && s.frames >= *s.options.frames);
}

void Frame(void* arg) {
  WebSession& s = *static_cast<WebSession*>(arg);
  const double start = PageSeconds();
  PumpWindowEvents(*s.engine, *s.input, s.render->window());
  if (!s.engine->quitRequested()) {
    s.input->SetScreenSize(s.render->screenSize());
    const double seconds = FrameSeconds(start - s.lastFrame, s.options.fixedDt);
    if (s.options.clockFollowsFrames) AdvanceFakeClock(seconds);
    s.engine->Step(seconds);
    s.render->Present();
    ++s.frames;
  }
  s.lastFrame = start;
  s.costs.Add(PageSeconds() - start);
  if (Finished(s)) return EndSession(s);
  if (start - s.lastSync >= kStoreSyncSeconds) {
    s.lastSync = start;
    SyncStore();
  }
}

RenderSystem* EnsureRenderSystem(Engine& engine, const HostOptions& options) {
  if (auto* existing = engine.system<RenderSystem>()) return existing;
  auto made = RenderSystem::CreateWindowed(WindowTitle(options), options.width, options.height);
  return made ? engine.AddSystem(std::move(made)) : nullptr;
}

}  // namespace

int RunHost(Engine& engine, const HostOptions& options) {
  if (!options.fontPath.empty()) SetFontFile(options.fontPath);
  InputSystem* input = engine.system<InputSystem>();
  if (!input) input = engine.AddSystem(std::make_unique<InputSystem>());
  RenderSystem* render = EnsureRenderSystem(engine, options);
  if (!render || !render->window()) return 1;

  // Lives as long as the page: the frames run after this function has left.
  static WebSession session;
  session.engine = &engine;
  session.input = input;
  session.render = render;
  session.options = options;
  session.lastFrame = session.lastSync = PageSeconds();
  gSession = &session;
  EM_ASM({
    if (Module.bvStarted) Module.bvStarted();
  });
  // Returns at once; the page calls the frames from now on.
  emscripten_set_main_loop_arg(Frame, &session, 0, 0);
  return kHostRunsOn;
}

}  // namespace pf

// Called by the page.
extern "C" {

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void bv_web_back() {
  if (pf::gSession) pf::gSession->input->QueueKey(pf::Key::Escape);
}

// Frame costs so far, in milliseconds: which 0 median, 1 99th percentile, 2 count.
EMSCRIPTEN_KEEPALIVE double bv_web_frame_cost(int which) {
  if (!pf::gSession) return 0;
  const pf::FrameCosts& costs = pf::gSession->costs;
  switch (which) {
    case 0:
      return costs.Percentile(0.5) * 1000;
    case 1:
      return costs.Percentile(0.99) * 1000;
    default:
      return static_cast<double>(costs.count());
  }
}

// Starts the frame-cost record afresh (after loading, for an in-game figure).
EMSCRIPTEN_KEEPALIVE void bv_web_reset_frame_costs() {
  if (pf::gSession) pf::gSession->costs.Clear();
}
}
