// The whole in-game frame at a board of level 300, drawing included, as the
// headless game draws it: SDL's software renderer into an offscreen frame of
// 540 x 960. A volley of 100 balls is fired and 600 frames of 1/60 s are
// timed one by one: the whole frame (input, routines, every component,
// physics, the UI, drawing). Then, in the same frame, the drawing is timed
// twice more, in alternating order: the render system drawing the frame
// again, and a bare SDL2 program drawing the same sprites, fills and texts
// (the same SDL calls on the same textures) into the same surface, replayed
// from the frame's draw log.
//
// Each run reports its own median and 99th percentile; nothing is kept from
// other runs. A tree without the draw log (an older commit, for a side by
// side comparison of the whole frame) builds the whole-frame part alone.
//
// Usage: bench_frame [--assets DIR] [--frames N]. Exits non-zero when the
// median ratio of drawing to the bare SDL2 drawing is above 1.2.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#if __has_include("platform/desktop_motion.h")
#include "platform/desktop_motion.h"
#define BV_HAS_FEEL 1
#endif
#if __has_include("app/controller_game.h")
#include "app/controller_game.h"
#else
#include "core/controller_game.h"  // where an older tree has it
#endif
#include "common/bench_common.h"
#include "core/static_data.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/native_bridge.h"
#include "platform/physics.h"
#include "platform/prefab.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#if __has_include("platform/render/draw_log.h")
#include "platform/render/draw_log.h"
#define BV_HAS_DRAW_LOG 1
#endif

namespace {

using bench::Clock;
using bench::Seconds;

constexpr double kMaxDrawingRatio = 1.2;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kLevel = 300;
constexpr int kVolleyBalls = 100;
constexpr int kDefaultFrames = 600;
constexpr int kSettleFrames = 120;
constexpr double kFrame = 1.0 / 60;
constexpr std::uint64_t kSeed = 300;

void Print(const char* what, const std::vector<double>& costs) {
  const bench::Spread spread = bench::SpreadOf(costs);
  std::printf("  %s: median %.3f ms, p99 %.3f ms\n", what, spread.median * 1e3, spread.p99 * 1e3);
}

// The aim of the next shot (`forWard` in an older tree).
template <class Turn>
void Aim(Turn& turn, pf::Vec2 direction) {
  if constexpr (requires { turn.forward; })
    turn.forward = direction;
  else
    turn.forWard = direction;
}

#ifdef BV_HAS_DRAW_LOG
// The bare SDL2 program: the frame's calls made again as they were made.
void Replay(const pf::DrawLog& log) {
  SDL_Renderer* r = log.renderer;
  for (const pf::DrawCall& c : log.calls) {
    if (c.clipped)
      SDL_RenderSetClipRect(r, &c.clip);
    else
      SDL_RenderSetClipRect(r, nullptr);
    switch (c.kind) {
      case pf::DrawCall::Kind::Clear:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(r);
        break;
      case pf::DrawCall::Kind::Fill:
        SDL_SetRenderDrawBlendMode(r, c.blend);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRect(r, &c.rect);
        break;
      case pf::DrawCall::Kind::Copy:
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderCopyExF(r, c.texture, nullptr, &c.dst, c.angle, c.hasPivot ? &c.pivot : nullptr,
                          c.flip);
        break;
      case pf::DrawCall::Kind::Geometry:
        SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           nullptr, 0);
        break;
    }
  }
  SDL_RenderSetClipRect(r, nullptr);
}
#endif

int Run(int frames) {
  std::string pattern = (std::filesystem::temp_directory_path() / "bv_frame_XXXXXX").string();
  const std::filesystem::path data = mkdtemp(pattern.data());
  int status = 1;
  {
    std::unique_ptr<pf::PrefStore> store = pf::PrefStore::Open(data);
    pf::InstallPrefs(store.get());
#ifdef BV_HAS_FEEL
    // Every effect on (hit flashes, beam sweeps, trails, shakes), whatever this desktop asks.
    pf::SetReducedMotionProbe([] { return false; });
#endif
    {
      pf::Engine engine;
      // The headless game's systems, in its order.
      engine.AddSystem(std::make_unique<pf::InputSystem>());
      engine.AddSystem(std::make_unique<pf::NativeMessageSystem>());
      pf::InstallUiSystem(engine);
      engine.AddSystem(std::make_unique<pf::PhysicsSystem>());
      engine.AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
      pf::RenderSystem* render =
          engine.AddSystem(pf::RenderSystem::CreateHeadless(kWidth, kHeight));
      if (render && pf::LoadSceneFile("Scenes/Game", engine.scene())) {
        engine.Step(kFrame);
        // As the start screen's play button starts it: the in-game screen comes in.
        ControllerGame::Instance()->StartGame();
        for (int i = 0; i < kSettleFrames; ++i) engine.Step(kFrame);
        ControllerGameMain* turn = Single<ControllerGameMain>::Instance();
        bench::FillBoard(kLevel);
        StaticData::PlayerBalls = kVolleyBalls;
        Aim(*turn, {std::cos(70 * pf::kDegToRad), std::sin(70 * pf::kDegToRad)});
        turn->Shot();
#ifdef BV_HAS_DRAW_LOG
        pf::DrawLog log;
        render->SetDrawLog(&log);
#endif
        std::vector<double> whole, drawing, bare, ratio;
        for (int i = 0; i < frames; ++i) {
          const Clock::time_point t0 = Clock::now();
          engine.Step(kFrame);
          whole.push_back(Seconds(Clock::now() - t0));
#ifdef BV_HAS_DRAW_LOG
          // Alternating, so that neither always finds the caches warm.
          double ours = 0, theirs = 0;
          for (int k = 0; k < 2; ++k) {
            const Clock::time_point s0 = Clock::now();
            if ((i + k) % 2 == 0) {
              render->Render();
              ours = Seconds(Clock::now() - s0);
            } else {
              Replay(log);
              theirs = Seconds(Clock::now() - s0);
            }
          }
          drawing.push_back(ours);
          bare.push_back(theirs);
          ratio.push_back(ours / std::max(theirs, 1e-9));
#endif
        }
        std::printf("frame at level %d, %dx%d software renderer, %d frames of a %d-ball volley\n",
                    kLevel, kWidth, kHeight, frames, kVolleyBalls);
        Print("whole frame", whole);
#ifdef BV_HAS_FEEL
        std::size_t trails = 0;
        for (const pf::TrailRenderer* trail : engine.scene().FindObjectsOfType<pf::TrailRenderer>())
          if (trail->pointCount() >= 2) ++trails;
        std::printf("  effects on: %zu ball trails drawn in the last frame\n", trails);
#endif
        status = 0;
#ifdef BV_HAS_DRAW_LOG
        if (const char* shot = std::getenv("BV_FRAME_SCREENSHOT")) render->SaveScreenshot(shot);
        render->SetDrawLog(nullptr);
        Print("drawing (render system)", drawing);
        Print("bare SDL2, same calls", bare);
        const bench::Spread spread = bench::SpreadOf(ratio);
        std::printf("  drawing / bare SDL2 per frame: median %.2f (limit %.1f), p99 %.2f\n",
                    spread.median, kMaxDrawingRatio, spread.p99);
        status = spread.median <= kMaxDrawingRatio ? 0 : 1;
#endif
      }
    }
    pf::InstallPrefs(nullptr);
  }
  std::filesystem::remove_all(data);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path assets = bench::FindAssets(argv[0]);
  int frames = kDefaultFrames;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--assets") == 0) assets = argv[i + 1];
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[i + 1]));
  }
  pf::SetAssetRoot(assets);
  pf::SetStderrLevel(pf::LogLevel::Error);
  pf::SeedRandom(kSeed);
  return Run(frames);
}
