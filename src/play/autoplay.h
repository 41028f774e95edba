#pragma once
// A built-in player for tests, soak runs and benchmarks. Whenever the turn
// controller lets the player aim, it drags through the real input path (a
// press, a few moves one frame apart, a release, all as pointer events in
// window pixels) at an angle drawn from the seeded random source within the
// accepted range, in the aiming mode the player chose. It never presses a
// control and never touches the game state itself.
#include <cstdint>

#include "platform/component.h"
#include "platform/math.h"

class Autoplay : public pf::ComponentOf<Autoplay> {
 public:
  // The flattest aim drawn, degrees above the horizontal either way; the
  // game accepts anything steeper than atan(1/14), about 4.09 degrees.
  static constexpr float kFlattestDegrees = 4.2f;

  void Update() override;

  // Drags fired so far.
  std::int64_t drags() const { return drags_; }

 private:
  enum class Step { Waiting, Moving, Releasing, Settling };

  void BeginDrag();

  Step step_ = Step::Waiting;
  pf::Vec2 press_;
  pf::Vec2 release_;
  int frame_ = 0;  // frames into the current step
  std::int64_t drags_ = 0;
};

// Adds a player that survives scene loads to the current engine's scene;
// needs the engine's input system. Once per run.
void EnableAutoplay();
