/*
 * Checks when coroutine routines owned by a component start, wait, resume and stop. The routines
 * write to a log, the tests advance the engine by hand with Step, and the order of the log entries
 * shows in which frame and phase each part ran. No real time passes for the waits: the seconds
 * given to Step are the only clock they follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/time.h"

using namespace pf;

namespace {

class Owner : public ComponentOf<Owner> {};

class Routines : public ::testing::Test {
 protected:
  // Made on first use, so each call within a test returns the same component.
  Owner* owner() {
    if (!owner_) owner_ = scene.CreateObject("owner")->AddComponent<Owner>();
    return owner_;
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Must be declared before scene, which is initialised from it.
  Engine engine;
  Scene& scene = engine.scene();
  std::vector<std::string> log;

 private:
  Owner* owner_ = nullptr;
};

// The coroutine keeps only a reference to the log, so the vector must live as long as the routine
// can still resume.
Routine Waits(std::vector<std::string>& log, float seconds) {
  log.push_back("begin");
  co_await WaitSeconds{seconds};
  log.push_back("after wait");
}

Routine RealWait(std::vector<std::string>& log, float seconds) {
  co_await WaitRealSeconds{seconds};
  log.push_back("real done");
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child begin");
  co_await NextFrame{};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent begin");
  // Starts the child at once and resumes in the same frame in which the child ends.
  co_await Child(log);
  log.push_back("parent end");
}

}  // namespace

TEST_F(Routines, StartingRunsAtOnceUpToTheFirstWait) {
  owner()->StartRoutine(Waits(log, 0.1f));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
}

struct ScaleCase {
  float scale;
  int framesToFinish;  // 0.02 s frames until a 0.1 s game wait ends; -1: never
};

class RoutinesUnderTimeScale : public Routines, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutinesUnderTimeScale, GameTimeWaitsStretchWithTheScaleAndRealWaitsDoNot) {
  SetTimeScale(GetParam().scale);
  std::vector<std::string> realLog;
  owner()->StartRoutine(Waits(log, 0.1f));
  owner()->StartRoutine(RealWait(realLog, 0.1f));
  // -1 stays if the wait never ends, which is what scale 0 expects.
  int gameDone = -1, realDone = -1;
  for (int frame = 1; frame <= 20; ++frame) {
    engine.Step(0.02);
    // back() is valid from the first frame on, because Waits logs "begin" as soon as it starts.
    if (gameDone < 0 && log.back() == "after wait") gameDone = frame;
    if (realDone < 0 && !realLog.empty()) realDone = frame;
  }
  EXPECT_EQ(gameDone, GetParam().framesToFinish);
  // Real waits count the unscaled step: 5 * 0.02 = 0.1 s at each scale.
  EXPECT_EQ(realDone, 5);
}

// At scale 4 a frame adds 0.08 s of game time, so 0.1 s is passed in the second frame. At scale 0
// game time stands still.
INSTANTIATE_TEST_SUITE_P(Scales, RoutinesUnderTimeScale,
                         ::testing::Values(ScaleCase{1, 5}, ScaleCase{4, 2}, ScaleCase{0, -1}));

TEST_F(Routines, AChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
  owner()->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
  Frames(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(Routines, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
  RoutineHandle h = owner()->StartRoutine(Waits(log, 0.05f));
  EXPECT_TRUE(IsRoutineRunning(h));
  owner()->gameObject().SetActive(false);
  EXPECT_FALSE(IsRoutineRunning(h));
  // Activating the object again must not revive the stopped routine; the count at the end covers
  // it too.
  owner()->gameObject().SetActive(true);
  h = owner()->StartRoutine(Waits(log, 0.05f));
  scene.Destroy(&owner()->gameObject());
  // Ten frames are 0.2 s, well past the 0.05 s wait, so a surviving routine would have logged by
  // then.
  Frames(10);
  EXPECT_FALSE(IsRoutineRunning(h));
  EXPECT_EQ(std::count(log.begin(), log.end(), "after wait"), 0);
}

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextWait) {
  // The lambda captures nothing: a coroutine keeps its parameters, but captures live in the lambda
  // object, which may be gone when it resumes.
  auto self = [](Owner* o, std::vector<std::string>& log) -> Routine {
    o->StopAllRoutines();
    log.push_back("still running until the wait");
    co_await NextFrame{};
    log.push_back("never");
  };
  owner()->StartRoutine(self(owner(), log));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"still running until the wait"}));
}

TEST_F(Routines, FixedStepAndEndOfFrameWaitsResumeInTheirPhases) {
  auto r = [](std::vector<std::string>& log) -> Routine {
    co_await NextFixedStep{};
    log.push_back("fixed " + std::to_string(FixedStepCount()));
    co_await EndOfFrame{};
    log.push_back("end of frame " + std::to_string(FrameCount()));
  };
  owner()->StartRoutine(r(log));
  // One frame is enough for both waits, as the fixed step comes before the end of the frame.
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed 1", "end of frame 1"}));
}

// A routine that steps once per fixed step (the coin animations) must move as
// far in two seconds at any frame rate: it sees the fixed step as its time.
TEST_F(Routines, RoutinesResumedByTheFixedStepSeeTheFixedStepAsTheirFrameTime) {
  for (int fps : {30, 60, 144}) {
    SCOPED_TRACE(std::to_string(fps) + " frames per second");
    double summed = 0;
    auto r = [](double& summed) -> Routine {
      while (true) {
        co_await NextFixedStep{};
        summed += DeltaTime();
      }
    };
    owner()->StartRoutine(r(summed));
    // The counter runs on from one frame rate to the next, so only the difference belongs to this
    // round.
    const std::uint64_t steps = FixedStepCount();
    Frames(2 * fps, 1.0 / fps);
    // The routine loops forever and writes to this round's summed, so it must stop before that
    // variable goes out of scope.
    owner()->StopAllRoutines();
    EXPECT_NEAR(summed, static_cast<double>(FixedStepCount() - steps) * kFixedDeltaTime, 1e-4);
    // The tolerance leaves room for time at the end that did not fill a whole fixed step.
    EXPECT_NEAR(summed, 2.0, 0.021);
  }
}

TEST_F(Routines, WaitUntilAndAsyncResultsResumeOnceReady) {
  bool flag = false;
  AsyncResult<int> result;
  // flag is passed by reference to see the later change. result is a copy, yet it must receive the
  // value set on the original.
  auto r = [](bool& flag, AsyncResult<int> result, std::vector<std::string>& log) -> Routine {
    co_await WaitUntil{[&flag] { return flag; }};
    log.push_back("flag");
    int v = co_await result;
    log.push_back("value " + std::to_string(v));
  };
  owner()->StartRoutine(r(flag, result, log));
  Frames(2);
  EXPECT_TRUE(log.empty());
  flag = true;
  // The routine passes the flag and then waits again, since the result has no value yet.
  Frames(1);
  result.Set(42);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"flag", "value 42"}));
}
