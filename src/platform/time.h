#pragma once
// Frame time. Game code takes time from here, never from the wall clock, so
// that pausing (time scale 0) and the speed steps stay right.
#include <cstdint>

namespace pf {

// Scaled seconds of this frame (inside FixedUpdate and in routines resumed
// by NextFixedStep: the fixed step).
float DeltaTime();
// Real seconds of this frame, not touched by the time scale.
float UnscaledDeltaTime();
float TimeScale();
// 0 freezes game-time waits and fixed steps; negative values count as 0.
void SetTimeScale(float scale);
// Game seconds per physics step.
constexpr float kFixedDeltaTime = 0.02f;
// Scaled seconds since the engine started.
double GameTime();
// Real seconds since the engine started.
double RealTimeSinceStart();
std::uint64_t FrameCount();
std::uint64_t FixedStepCount();
// Fraction (0..1) of a fixed step that game time has run past the last step;
// the renderer interpolates bodies with it.
float FixedStepInterpolation();

int TargetFrameRate();
void SetTargetFrameRate(int fps);  // <= 0: as fast as the display allows
bool KeepScreenAwake();
void SetKeepScreenAwake(bool awake);

}  // namespace pf
