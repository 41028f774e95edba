#pragma once
// The frame loop. A host (the desktop window, the headless runner, a test)
// owns one Engine and calls Step once per frame; the engine never owns the
// thread. Order of one frame:
//   1. input (systems' BeginFrame)
//   2. Start of components that became active since the last frame
//   3. fixed steps, as many as game time allows: FixedUpdate, then the
//      systems' FixedStep (physics step and contact reports), then routines
//      waiting for the next fixed step
//   4. Update
//   5. routine resumes (game time, real time, next frame, conditions)
//   6. LateUpdate
//   7. rendering (systems' Render)
//   8. routines waiting for the end of the frame
//   9. deferred destruction
//  10. systems' EndFrame (the preference store commits the frame's writes)
//  11. a requested scene load
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine_scheduler.h"
#include "platform/scene.h"

namespace pf {

// A facility that takes part in the frame (physics, input, rendering, ...).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float) {}
  virtual void Render() {}
  virtual void EndFrame() {}
  // Called once when the engine shuts down, before the scene is destroyed.
  virtual void Shutdown() {}
};

struct FrameClock {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double gameTime = 0;
  double realTime = 0;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  double fixedAccumulator = 0;
  bool inFixedStep = false;
  int targetFrameRate = -1;
  bool keepScreenAwake = false;
};

class Engine {
 public:
  // The engine becomes the current one; only one exists at a time.
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists();

  Scene& scene() { return *scene_; }
  RoutineScheduler& routines() { return routines_; }
  FrameClock& clock() { return clock_; }

  // Systems run in the order they were added; the engine owns them.
  template <class S>
  S* AddSystem(std::unique_ptr<S> system) {
    S* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class S>
  S* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
  }

  // One frame that took realSeconds of real time.
  void Step(double realSeconds);

  // Scene files by index ("Scenes/Loadgame", "Scenes/Game", ...).
  void SetSceneList(std::vector<std::string> sceneResources);
  const std::vector<std::string>& sceneList() const { return sceneList_; }
  // Loads at the end of this frame (at once when called outside a frame).
  void LoadScene(int index);
  int currentSceneIndex() const { return currentScene_; }

  // On (the default), each frame ends with the preference store's commit of
  // that frame's writes (step 10). A host that times the frame's own work
  // apart from the store's file writes turns it off and calls
  // Prefs().CommitFrame() itself after Step.
  void SetCommitPrefsEachFrame(bool commit) { commitPrefs_ = commit; }

  void Quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

 private:
  void RunFixedSteps();
  using StepList = std::vector<Component*> Scene::StepComponents::*;
  void RunPhase(StepList list, void (Component::*step)());
  // One of Scene::CollectStepComponents' lists, walked again only after a
  // change that can add to it. Components that stopped are dropped from a
  // list only when it is about to run: a fixed step need not go through the
  // Update and LateUpdate lists, which may hold every button's component.
  const std::vector<Component*>& StepComponents(StepList list);
  // Scene::stepsPruneVersion() when the list last dropped stopped components.
  std::uint64_t& PrunedAt(StepList list);
  void LoadSceneNow(int index);

  FrameClock clock_;
  RoutineScheduler routines_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<std::string> sceneList_;
  Scene::StepComponents steps_;
  std::uint64_t stepsVersion_ = 0;
  std::array<std::uint64_t, 3> prunedAt_{};  // fixedUpdate, update, lateUpdate
  bool stepsValid_ = false;
  int pendingScene_ = -1;
  int currentScene_ = -1;
  bool inFrame_ = false;
  bool commitPrefs_ = true;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

// The exit status when the scene, or a file it needs at start-up, cannot be built.
inline constexpr int kSceneBuildFailedExitCode = 2;

// Loads scene `index` of the engine's scene list (deferred to the frame's end).
void LoadScene(int index);

}  // namespace pf
