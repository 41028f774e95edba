#include "platform/engine.h"

#include <cstdlib>

#include "platform/log.h"
#include "platform/prefab.h"
#include "platform/prefs.h"
#include "platform/time.h"

namespace pf {
namespace {

Engine* g_engine = nullptr;
// A frame that stalls (a debugger, a slow disk) must not make physics take a
// huge step; at most this much game time is simulated per frame.
constexpr double kMaxFixedStepsPerFrame = 40;

}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>()) {
  if (g_engine) {
    LogError("a second engine was created while one exists");
    std::abort();
  }
  g_engine = this;
}

Engine::~Engine() {
  for (auto& s : systems_) s->Shutdown();
  // Components still reach the systems while they are destroyed, and may
  // look the scene up: it stays the engine's until its last object is gone.
  scene_->DestroyAll();
  scene_.reset();
  routines_.StopAll();
  if (HasPrefs()) Prefs().Save();
  systems_.clear();
  g_engine = nullptr;
}

Engine& Engine::Current() {
  if (!g_engine) {
    LogError("no engine exists");
    std::abort();
  }
  return *g_engine;
}

bool Engine::Exists() { return g_engine != nullptr; }

namespace {
void DropStopped(std::vector<Component*>& list) {
  std::erase_if(list, [](Component* c) { return !c->isActiveAndEnabled(); });
}
}  // namespace

std::uint64_t& Engine::PrunedAt(StepList list) {
  if (list == &Scene::StepComponents::fixedUpdate) return prunedAt_[0];
  if (list == &Scene::StepComponents::update) return prunedAt_[1];
  return prunedAt_[2];
}

const std::vector<Component*>& Engine::StepComponents(StepList list) {
  if (stepsVersion_ != Scene::stepsVersion() || !stepsValid_) {
    scene_->CollectStepComponents(steps_);
    stepsVersion_ = Scene::stepsVersion();
    prunedAt_.fill(Scene::stepsPruneVersion());
    stepsValid_ = true;
    return steps_.*list;
  }
  // A list not yet pruned still holds its stopped components in hierarchy
  // order: a component that starts again makes the lists be walked anew.
  if (scene_->hasNewSteppers()) scene_->AddNewSteppers(steps_);
  if (std::uint64_t& pruned = PrunedAt(list); pruned != Scene::stepsPruneVersion()) {
    DropStopped(steps_.*list);
    pruned = Scene::stepsPruneVersion();
  }
  return steps_.*list;
}

void Engine::RunPhase(StepList list, void (Component::*step)()) {
  // Only this call changes the lists, so the one walked here stays as it is.
  const std::vector<Component*>& components = StepComponents(list);
  const std::uint64_t pruned = PrunedAt(list);
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    // Each was active and enabled when listed; only a change since can stop it.
    const bool changed =
        Scene::stepsVersion() != stepsVersion_ || Scene::stepsPruneVersion() != pruned;
    if (changed && !c->isActiveAndEnabled()) continue;
    (c->*step)();
  }
}

void Engine::RunFixedSteps() {
  clock_.fixedAccumulator += static_cast<double>(clock_.unscaledDeltaTime) * clock_.timeScale;
  int steps = 0;
  while (clock_.fixedAccumulator >= kFixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
    clock_.fixedAccumulator -= kFixedDeltaTime;
    clock_.inFixedStep = true;
    RunPhase(&Scene::StepComponents::fixedUpdate, &Component::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(kFixedDeltaTime);
    ++clock_.fixedStepCount;
    // Routines waiting for this step belong to it: they too see the fixed
    // step as their frame time, whatever the frame rate.
    routines_.ResumeFixedStep();
    clock_.inFixedStep = false;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) clock_.fixedAccumulator = 0;
  if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
}

void Engine::Step(double realSeconds) {
  inFrame_ = true;
  clock_.unscaledDeltaTime = static_cast<float>(realSeconds);
  clock_.deltaTime = static_cast<float>(realSeconds * clock_.timeScale);
  clock_.realTime += realSeconds;
  clock_.gameTime += realSeconds * clock_.timeScale;
  ++clock_.frameCount;

  for (auto& s : systems_) s->BeginFrame();
  scene_->RunPendingStarts();
  RunFixedSteps();
  RunPhase(&Scene::StepComponents::update, &Component::Update);
  routines_.ResumeFrameWaits();
  RunPhase(&Scene::StepComponents::lateUpdate, &Component::LateUpdate);
  for (auto& s : systems_) s->Render();
  routines_.ResumeEndOfFrame();
  scene_->FlushDestroyed();
  for (auto& s : systems_) s->EndFrame();
  if (commitPrefs_ && HasPrefs()) Prefs().CommitFrame();
  inFrame_ = false;
  if (pendingScene_ >= 0) LoadSceneNow(std::exchange(pendingScene_, -1));
}

void Engine::SetSceneList(std::vector<std::string> sceneResources) {
  sceneList_ = std::move(sceneResources);
}

void Engine::LoadScene(int index) {
  if (inFrame_)
    pendingScene_ = index;
  else
    LoadSceneNow(index);
}

void Engine::LoadSceneNow(int index) {
  if (index < 0 || index >= static_cast<int>(sceneList_.size())) {
    LogError("no scene with index " + std::to_string(index));
    return;
  }
  scene_->ClearForLoad();
  currentScene_ = index;
  if (!LoadSceneFile(sceneList_[index], *scene_)) {
    LogError("the scene " + sceneList_[index] + " could not be loaded");
    Quit(kSceneBuildFailedExitCode);
  }
}

void Engine::Quit(int exitCode) {
  if (!quitRequested_) exitCode_ = exitCode;
  quitRequested_ = true;
}

void LoadScene(int index) { Engine::Current().LoadScene(index); }

// --- time.h ---

namespace {
FrameClock* Clock() { return g_engine ? &g_engine->clock() : nullptr; }
}  // namespace

float DeltaTime() {
  auto* c = Clock();
  if (!c) return 0;
  return c->inFixedStep ? kFixedDeltaTime : c->deltaTime;
}
float UnscaledDeltaTime() { return Clock() ? Clock()->unscaledDeltaTime : 0; }
float TimeScale() { return Clock() ? Clock()->timeScale : 1; }
void SetTimeScale(float scale) {
  if (Clock()) Clock()->timeScale = scale > 0 ? scale : 0;
}
double GameTime() { return Clock() ? Clock()->gameTime : 0; }
double RealTimeSinceStart() { return Clock() ? Clock()->realTime : 0; }
std::uint64_t FrameCount() { return Clock() ? Clock()->frameCount : 0; }
std::uint64_t FixedStepCount() { return Clock() ? Clock()->fixedStepCount : 0; }
float FixedStepInterpolation() {
  if (!Clock()) return 1;
  return static_cast<float>(std::min(1.0, Clock()->fixedAccumulator / kFixedDeltaTime));
}
int TargetFrameRate() { return Clock() ? Clock()->targetFrameRate : -1; }
void SetTargetFrameRate(int fps) {
  if (Clock()) Clock()->targetFrameRate = fps;
}
bool KeepScreenAwake() { return Clock() && Clock()->keepScreenAwake; }
void SetKeepScreenAwake(bool awake) {
  if (Clock()) Clock()->keepScreenAwake = awake;
}

}  // namespace pf
