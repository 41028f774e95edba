#pragma once
// One run of the desktop services plug-in for a test: a temporary data
// folder, an engine with input and native-message delivery, the plug-in
// installed with the test's settings, a recorder of the answers on the
// object "ControllerSDK", and a probe of what the game sees of the pointer.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/native_bridge.h"
#include "platform/time.h"
#include "plugin/overlay_layout.h"
#include "plugin/zanth_plugin.h"
#include "plugin/zanth_plugin_system.h"
#include "unit/temp_folder.h"

namespace plugin_test {

inline constexpr const char* kPluginClass = "com.quorvel.sdk.ZanthPlugin";
inline constexpr double kFrame = 1.0 / 60;

struct Received {
  std::string text;
  double realTime;  // when it was delivered
};

// Stands for the game's bridge object.
class AnswerRecorder : public pf::ComponentOf<AnswerRecorder>, public pf::MessageReceiver {
 public:
  bool ReceiveMessage(std::string_view method, const std::string& text) override {
    if (method != "ControllerSDKCallBack") return false;
    received.push_back({text, pf::RealTimeSinceStart()});
    return true;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Received& r : received) texts.push_back(r.text);
    return texts;
  }
  std::vector<Received> received;
};

// Counts the pointer edges the game reads.
class PointerProbe : public pf::ComponentOf<PointerProbe> {
 public:
  void Update() override {
    downs += pf::PointerWentDown();
    ups += pf::PointerWentUp();
    heldFrames += pf::PointerHeld();
  }
  int downs = 0, ups = 0, heldFrames = 0;
};

class TempDataDir {
 public:
  TempDataDir() : previous_(pf::DataDir()) { pf::SetDataDir(path_); }
  ~TempDataDir() { pf::SetDataDir(previous_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  test_support::TempFolder pathFolder_{"bv_plugin"};
  std::filesystem::path path_ = pathFolder_.path();
};

class PluginTest : public ::testing::Test {
 protected:
  PluginTest() {
    input_ = engine_->AddSystem(std::make_unique<pf::InputSystem>());
    engine_->AddSystem(std::make_unique<pf::NativeMessageSystem>());
    pf::GameObject* bridge = engine_->scene().CreateObject("ControllerSDK");
    answers_ = bridge->AddComponent<AnswerRecorder>();
    game_ = engine_->scene().CreateObject("Game")->AddComponent<PointerProbe>();
  }
  ~PluginTest() override { engine_.reset(); }

  void Install(const ServicesSettings& settings = {}) { InstallZanthPlugin(*engine_, settings); }
  void Install(std::string_view settingsText) {
    std::string error;
    Install(ParseServicesSettings(settingsText, &error));
    ASSERT_EQ(error, "");
  }

  static void Call(const std::string& func, const std::string& first = "strNull",
                   const std::string& second = "strNull") {
    auto plugin = pf::FindNativeClass(kPluginClass);
    ASSERT_NE(plugin, nullptr);
    plugin->call(func, first, second);
  }
  static std::string Ask(const std::string& func) {
    auto plugin = pf::FindNativeClass(kPluginClass);
    return plugin ? plugin->callString(func, "strNull", "strNull") : "(no plug-in)";
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  // A press and a release at the same place, each in its own frame, and one
  // frame more so that an answer sent at the release has arrived.
  void Tap(pf::Vec2 at) { Drag(at, at); }
  void Drag(pf::Vec2 from, pf::Vec2 to) {
    input_->QueuePointerDown(from);
    input_->QueuePointerUp(to);
    Step(3);
  }

  zanth::OverlayLayout Layout() const { return zanth::LayoutFor(input_->screenSize()); }
  const zanth::Overlays& Overlays() const {
    return engine_->system<zanth::ZanthPluginSystem>()->services().overlays();
  }
  std::optional<zanth::OverlayKind> Showing() const {
    const auto* overlay = Overlays().current();
    return overlay ? std::optional(overlay->kind) : std::nullopt;
  }

  std::vector<std::string> AnswerTexts() const { return answers_->Texts(); }
  std::filesystem::path ServicesDir() const { return dataDir_.path() / "services"; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }
  pf::Engine& engine() { return *engine_; }
  pf::InputSystem& input() { return *input_; }
  const PointerProbe& game() const { return *game_; }
  const AnswerRecorder& answers() const { return *answers_; }
  pf::LogCapture& log() { return log_; }

 private:
  TempDataDir dataDir_;
  pf::LogCapture log_;
  std::unique_ptr<pf::Engine> engine_ = std::make_unique<pf::Engine>();
  pf::InputSystem* input_ = nullptr;
  AnswerRecorder* answers_ = nullptr;
  PointerProbe* game_ = nullptr;
};

}  // namespace plugin_test
