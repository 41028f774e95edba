#include "app/game_app.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <utility>

#include "app/product_name.h"
#include "app/store_guard.h"
#include "platform/audio.h"
#include "platform/automation.h"
#include "platform/clock.h"
#include "platform/data_lock.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/native_bridge.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "platform/safe_area.h"
#include "platform/ui.h"
#include "play/autoplay.h"
#include "plugin/zanth_plugin.h"
#include "ui/system_language.h"

namespace {

constexpr int kCannotStart = 1;

int Fail(const std::string& message) {
  pf::LogError(message);
  return kCannotStart;
}

// Installed, the assets sit in share/brickvolley/ beside the executable's
// bin/; in a build folder, an assets/ link sits beside the executable.
std::optional<std::filesystem::path> AssetFolder(const LaunchOptions& o,
                                                 const std::filesystem::path& executable) {
  if (!o.assets.empty()) return o.assets;
  std::error_code ec;
  std::filesystem::path installed =
      (executable.parent_path() / BV_ASSETS_FROM_BINDIR).lexically_normal();
  if (std::filesystem::is_directory(installed, ec)) return installed;
  return pf::FindAssetRootNear(executable);
}

std::vector<std::string> SceneList() {
  const nlohmann::json* list = pf::LoadJsonResource("scenes");
  std::vector<std::string> scenes;
  if (!list || !list->contains("scenes") || !(*list)["scenes"].is_array()) return scenes;
  for (auto& s : (*list)["scenes"])
    if (s.is_string()) scenes.push_back(s.get<std::string>());
  return scenes;
}

// Systems run their frame steps in this order: the script feeds input before
// the input system applies it; the UI routes the pointer before game code
// reads it; physics, audio and rendering follow.
void AddSystems(pf::Engine& engine, const LaunchOptions& o) {
  if (!o.script.empty()) engine.AddSystem(pf::ScriptRunner::FromFile(o.script));
  engine.AddSystem(std::make_unique<pf::InputSystem>());
  if (o.autoplay) EnableAutoplay();
  engine.AddSystem(std::make_unique<pf::NativeMessageSystem>());
  pf::InstallUiSystem(engine);
  engine.AddSystem(std::make_unique<pf::PhysicsSystem>());
  engine.AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{o.headless}));
  if (o.services.enabled) {
    ServicesSettings services = o.services;
    services.language = std::string(LTypeName(SystemLanguage()));
    InstallZanthPlugin(engine, services);
  }
}

// A run with a fixed frame time keeps its local clock in step with its
// frames, so that cooldowns and the stall breaker follow game time and a
// script with the same seed gives the same run; a start time places that
// clock (a player's report, a test).
bool LocalClockIsSet(const LaunchOptions& o) { return o.fixedDt || o.startTime; }

void SetLocalClock(const LaunchOptions& o) {
  if (LocalClockIsSet(o)) pf::SetFakeNow(o.startTime.value_or(pf::Now()));
}

pf::HostOptions HostOptionsFrom(const LaunchOptions& o) {
  pf::HostOptions h;
  h.headless = o.headless;
  h.width = o.windowWidth;
  h.height = o.windowHeight;
  h.frames = o.frames;
  h.fixedDt = o.fixedDt;
  h.clockFollowsFrames = LocalClockIsSet(o);
  h.screenshotPath = o.screenshot;
  h.fontPath = o.font;
  return h;
}

// The browser's host returns while the page goes on running frames (see
// pf::kHostRunsOn); what those frames use is then never torn down.
template <class T>
void KeepForThePage(T&& value) {
  static_cast<void>(new std::decay_t<T>(std::forward<T>(value)));
}

// prefs receives the player's store once it opens and must outlive the engine.
int RunEngine(const LaunchOptions& o, const std::filesystem::path& dataDir,
              std::unique_ptr<pf::PrefStore>& prefs) {
  auto owned = std::make_unique<pf::Engine>();
  pf::Engine& engine = *owned;
  pf::SetSystemInsets(o.safeArea);
  AddSystems(engine, o);
  engine.SetSceneList(o.scene.empty() ? SceneList() : std::vector<std::string>{o.scene, o.scene});
  if (engine.sceneList().size() < 2)
    return Fail("assets/scenes.json must list the bootstrap and the game scene");
  // The game scene reads the player's record as it starts, so it waits for the store.
  auto* store = engine.AddSystem(
      std::make_unique<StoreGuard>(dataDir, prefs, [&engine] { engine.LoadScene(0); }));
  store->TryOpen();
  if (engine.quitRequested()) return engine.exitCode();
  int status = pf::RunHost(engine, HostOptionsFrom(o));
  if (status == pf::kHostRunsOn) {
    KeepForThePage(std::move(owned));
    return status;
  }
  if (!store->opened()) return kCannotStart;
  if (!o.dumpState.empty() && !pf::WriteStateDump(o.dumpState))
    pf::LogError("cannot write the state dump " + o.dumpState.string());
  return status;
}

}  // namespace

int RunGame(const LaunchOptions& o, const std::filesystem::path& executable) {
  pf::SetProduct(BrickVolleyProduct());
  std::filesystem::path dataDir = o.dataDir.empty() ? pf::DefaultDataDir() : o.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  std::string lockError;
  auto lock = pf::DataFolderLock::Acquire(dataDir, &lockError);
  if (!lock) {
    std::fprintf(stderr, "%s\n", lockError.c_str());
    return kCannotStart;
  }
  pf::SetDataDir(dataDir);
  pf::OpenLogFile(dataDir / "logs");
  auto assets = AssetFolder(o, executable);
  if (!assets || !std::filesystem::is_directory(*assets))
    return Fail("cannot find the game's assets; give the folder with --assets");
  pf::SetAssetRoot(*assets);
  if (o.seed) pf::SeedRandom(*o.seed);
  SetLocalClock(o);
  SetLaunchSettings(o.game);
  std::string languageError;
  if (!o.language.empty() && !SetLanguageOverride(o.language, &languageError))
    return Fail(languageError);

  // Held by address while the store guard runs: in the browser it outlives this call.
  auto prefs = std::make_unique<std::unique_ptr<pf::PrefStore>>();
  int status = RunEngine(o, dataDir, *prefs);
  if (status == pf::kHostRunsOn) {
    KeepForThePage(std::move(prefs));
    KeepForThePage(std::move(lock));
    return 0;
  }
  pf::InstallPrefs(nullptr);
  return status;
}
