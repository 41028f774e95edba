/*
 * Checks which pitch step a hit gets from the gap before it: a gap up to quickSeconds climbs one
 * step until the top, a longer one below pauseSeconds keeps the step, and pauseSeconds or more
 * returns to step 0. The ramp remembers the last hit and its step, so results depend on the order
 * of the calls, and Reset clears that memory.
 */
#include "sound/hit_pitch_ramp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Times are multiples of 1/8 s, exact in binary, so the limits are hit exactly.
constexpr HitPitchRampSettings kFiveSteps{.steps = 5, .quickSeconds = 0.25, .pauseSeconds = 0.5};

// The ramp is taken by reference and keeps its state, so a second call carries on from the first
// one's last hit.
std::vector<int> StepsOf(HitPitchRamp& ramp, const std::vector<double>& times) {
  std::vector<int> steps;
  for (double t : times) steps.push_back(ramp.Hit(t));
  return steps;
}

}  // namespace

TEST(HitPitchRamp, GivesEachHitItsStepByTheGapBeforeIt) {
  struct Case {
    const char* what;
    HitPitchRampSettings settings;
    std::vector<double> times;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"quick hits climb a step each and stay at the top",
       kFiveSteps,
       {0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75},
       {0, 1, 2, 3, 4, 4, 4}},
      {"a gap of exactly the quick limit still climbs", kFiveSteps, {0, 0.25, 0.5}, {0, 1, 2}},
      {"hits at one instant climb", kFiveSteps, {2, 2, 2}, {0, 1, 2}},
      {"a gap between the limits keeps the step",
       kFiveSteps,
       {0, 0.125, 0.25, 0.625, 0.75},
       {0, 1, 2, 2, 3}},
      {"a pause falls back to the base", kFiveSteps, {0, 0.125, 0.25, 1.0, 1.125}, {0, 1, 2, 0, 1}},
      {"a gap of exactly the pause limit falls back", kFiveSteps, {0, 0.125, 0.625}, {0, 1, 0}},
      {"one step only never climbs",
       {.steps = 1, .quickSeconds = 0.25, .pauseSeconds = 0.5},
       {0, 0.125, 0.25},
       {0, 0, 0}},
      {"two steps stop at the second",
       {.steps = 2, .quickSeconds = 0.25, .pauseSeconds = 0.5},
       {0, 0.125, 0.25, 0.375},
       {0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    HitPitchRamp ramp(c.settings);
    EXPECT_EQ(StepsOf(ramp, c.times), c.steps) << c.what;
  }
}

TEST(HitPitchRamp, ANewVolleyStartsAtTheBaseHoweverSoonItsFirstHitComes) {
  HitPitchRamp ramp(kFiveSteps);
  StepsOf(ramp, {0, 0.125, 0.25, 0.375});
  ASSERT_EQ(ramp.step(), 3);
  // The next hit comes at 0.5, only 0.125 s after the last, so without the reset it would climb to
  // step 4.
  ramp.Reset();
  EXPECT_EQ(StepsOf(ramp, {0.5, 0.625}), (std::vector<int>{0, 1}));
}
