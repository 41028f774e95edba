#pragma once
// A fresh run of the game for one test: a temporary data folder with its own
// preference store, a fake local clock, an engine stepped in frames of 1/60 s,
// and the game's process-wide state (singletons, shared game state) back at
// its initial values.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/single.h"
#include "core/static_data.h"
#include "platform/clock.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/native_bridge.h"
#include "platform/prefs.h"
#include "unit/temp_folder.h"

namespace game_test {

class TempDataDir {
 public:
  const std::filesystem::path& path() const { return path_; }

 private:
  test_support::TempFolder pathFolder_{"bv_game"};
  std::filesystem::path path_ = pathFolder_.path();
};

// Resets on entry and, being destroyed last, again after the engine is gone.
class ProcessStateReset {
 public:
  ProcessStateReset() { Reset(); }
  ~ProcessStateReset() { Reset(); }

 private:
  static void Reset() {
    ResetAllSinglesForTests();
    StaticData::ResetForTests();
  }
};

inline constexpr pf::LocalDateTime kTestStart{2024, 3, 10, 12, 0, 0, 0};

class GameTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  GameTest() : store_(pf::PrefStore::Open(dataDir_.path())) { pf::InstallPrefs(store_.get()); }
  ~GameTest() override {
    engine_.reset();
    pf::InstallPrefs(nullptr);
  }

  pf::PrefStore& prefs() { return *store_; }
  pf::Engine& engine() { return *engine_; }
  pf::Scene& scene() { return engine_->scene(); }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  // The scene's controller of type T, added first when the test's scene has
  // none: a lookup never makes one.
  template <class T>
  T* SceneController() {
    if (T* found = Single<T>::Instance()) return found;
    return scene().CreateObject(std::string(pf::ComponentTypeName<T>::value))->AddComponent<T>();
  }
  // The controllers of the game scene that a test's scene leans on without
  // testing them, each bare on its own object as the game's scene files hold
  // them.
  template <class... Ts>
  void AddControllers() {
    (SceneController<Ts>(), ...);
  }

  // One frame of game time, real time and wall-clock time alike, so that
  // what counts in local time (play time, the stall breaker) runs along.
  void Frame() {
    pf::AdvanceFakeClock(kFrame);
    engine().Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until at least seconds have passed; seconds that are a whole
  // number of frames, give or take rounding, run exactly that many.
  void Run(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }
  // Frames until done() holds; false after maxFrames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

 private:
  ProcessStateReset reset_;
  TempDataDir dataDir_;
  std::unique_ptr<pf::PrefStore> store_;
  pf::FakeClockScope clock_{kTestStart};
  std::unique_ptr<pf::Engine> engine_ = std::make_unique<pf::Engine>();
};

// Stands in for the native services plug-in and records what it is sent.
class FakePlugin {
 public:
  using Call = std::array<std::string, 3>;
  static constexpr const char* kName = "com.quorvel.sdk.ZanthPlugin";

  FakePlugin() {
    pf::NativeClass native;
    native.call = [this](const std::string& f, const std::string& a, const std::string& b) {
      calls.push_back({f, a, b});
    };
    native.callString = [this](const std::string& f, const std::string& a, const std::string& b) {
      stringCalls.push_back({f, a, b});
      return stringAnswer;
    };
    pf::RegisterNativeClass(kName, std::move(native));
  }
  ~FakePlugin() { pf::UnregisterNativeClass(kName); }
  FakePlugin(const FakePlugin&) = delete;
  FakePlugin& operator=(const FakePlugin&) = delete;

  // The texts of the analytics events received, in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const Call& c : calls)
      if (c[0] == "EventStatic") events.push_back(c[1]);
    return events;
  }
  // How many times that analytics event arrived.
  int EventCount(const std::string& text) const {
    int n = 0;
    for (const Call& c : calls) n += c[0] == "EventStatic" && c[1] == text;
    return n;
  }

  std::vector<Call> calls;
  std::vector<Call> stringCalls;
  std::string stringAnswer;
};

}  // namespace game_test
