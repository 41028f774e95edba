#pragma once
// The promotion panel as the game scene builds it (Game/Promo), started
// against a real HTTP server on 127.0.0.1, with a data folder of its own.
// Each Launch is one start of the game: a fresh engine, the same folder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/launch_settings.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "promo/quorvel_push.h"
#include "ui/system_language.h"
#include "unit/core/game_test_env.h"
#include "unit/platform/local_http_server.h"

namespace promo_test {

namespace fs = std::filesystem;

inline const std::string kConfigPath = "/game/push/push-mirrowap.csv";
inline std::string PicturePath(const std::string& name) { return "/game/push/img/" + name; }

// A one-colour PNG of this size, as a server would send it.
inline std::string PngBytes(int w, int h, SDL_Color c = {79, 195, 247, 255}) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  const fs::path file = fs::temp_directory_path() / ("bv_promo_png_" + std::to_string(getpid()));
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  std::string bytes = pf::ReadTextFile(file).value_or("");
  fs::remove(file);
  return bytes;
}

// The pixel size of a picture file; (0, 0) when it is none.
inline std::pair<int, int> PictureSize(const fs::path& file) {
  SDL_Surface* s = IMG_Load(file.c_str());
  if (!s) return {0, 0};
  std::pair<int, int> size{s->w, s->h};
  SDL_FreeSurface(s);
  return size;
}

class PromoTest : public ::testing::Test {
 protected:
  PromoTest() : previousData_(pf::DataDir()), previousAssets_(pf::AssetRoot()) {
    pf::SetDataDir(data_.path());
    pf::SetAssetRoot(BV_ASSETS_DIR);
    UseServer(server.base());
  }
  ~PromoTest() override {
    engine_.reset();
    SetLaunchSettings({});
    ClearLanguageOverride();
    pf::SetDataDir(previousData_);
    pf::SetAssetRoot(previousAssets_);
  }

  void UseServer(const std::string& base) {
    LaunchSettings settings;
    settings.promoUrl = base;
    SetLaunchSettings(settings);
  }

  // One start of the game: a new engine with the panel; `before` may change
  // the scene's values before the first frame.
  QuorvelPush* Launch(const std::function<void(QuorvelPush&)>& before = {}) {
    engine_.reset();
    engine_ = std::make_unique<pf::Engine>();
    // A portrait screen at the canvas's reference size: one layout unit per pixel.
    pf::InstallUiSystem(*engine_);
    engine_->system<pf::InputSystem>()->SetScreenSize({1080, 1920});
    if (makeScene) makeScene(engine_->scene());
    pf::GameObject* root = pf::InstantiatePrefab("Game/Promo");
    EXPECT_NE(root, nullptr);
    push = root ? root->GetComponent<QuorvelPush>() : nullptr;
    if (push && before) before(*push);
    return push;
  }

  // Frames of 0.05 s until the condition holds or the wall-clock limit
  // passes (downloads run on their own thread); true when it held.
  bool RunUntil(const std::function<bool()>& condition, double wallSeconds = 10) {
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_->Step(0.05);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void RunGameSeconds(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) engine_->Step(0.05);
  }
  // Runs the whole start: the panel shown, or the routine given up.
  bool RunToPanel(double wallSeconds = 10) {
    return RunUntil([&] { return PanelShown(); }, wallSeconds);
  }

  bool PanelShown() const { return push->pushgo->activeSelf(); }
  fs::path Copies() const { return data_.path() / "promo"; }
  fs::path LocalConfig() const { return Copies() / "mirrowap.csv"; }
  const fs::path& dataDir() const { return data_.path(); }
  void WriteLocal(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(pf::WriteTextFile(Copies() / name, bytes));
  }

  http_test::LocalHttpServer server;
  pf::LogCapture log;
  QuorvelPush* push = nullptr;
  // Objects to put into each new scene before the panel (a language).
  std::function<void(pf::Scene&)> makeScene;

 private:
  game_test::TempDataDir data_;
  fs::path previousData_;
  fs::path previousAssets_;
  std::unique_ptr<pf::Engine> engine_;
};

}  // namespace promo_test
